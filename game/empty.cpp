// Keeps the game library non-empty while it grows.
