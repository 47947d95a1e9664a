"""Music recipes."""
RECIPES = {}
