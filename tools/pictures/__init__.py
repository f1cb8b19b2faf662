"""Picture generators of tools/make_pictures.py."""
