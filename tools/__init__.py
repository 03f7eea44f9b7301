"""The game's build tools. The template generators among them run as modules from the repository
root (python3 -m tools.menuart.make_menus) and share tools/artkit.py."""
