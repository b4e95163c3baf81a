-- The Reed Maze: the tiles of the level's three objectives, in the order they are reached.
-- The event marker of objective n is drawn at (xCoors[n] * 32, yCoors[n] * 32).
xCoors = {99, 21, 99}
yCoors = {75, 9, 9}
paths = {"textures/gui/objectives/objective_6_1.png", "textures/gui/objectives/objective_6_2.png", "textures/gui/objectives/objective_6_3.png"}
