// Anchor of the platform library; the sub-folders carry the code.
