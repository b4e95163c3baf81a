-- The Bone Road: the tiles of the level's three objectives, in the order they are reached.
-- The event marker of objective n is drawn at (xCoors[n] * 32, yCoors[n] * 32); the
-- objective screen writes objective n's words (the map's OBJECTIVE_n) on the card paths[n].
xCoors = {7, 7, 7}
yCoors = {22, 52, 82}
paths = {"textures/gui/objectives/objective_card.png", "textures/gui/objectives/objective_card.png", "textures/gui/objectives/objective_card.png"}
