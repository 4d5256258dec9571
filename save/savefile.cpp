// The save file.
