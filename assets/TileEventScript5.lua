-- The Drowned Village: the tiles of the level's three objectives, in the order they are reached.
-- The event marker of objective n is drawn at (xCoors[n] * 32, yCoors[n] * 32).
xCoors = {6, 98, 8}
yCoors = {34, 54, 77}
paths = {"textures/gui/objectives/objective_5_1.png", "textures/gui/objectives/objective_5_2.png", "textures/gui/objectives/objective_5_3.png"}
