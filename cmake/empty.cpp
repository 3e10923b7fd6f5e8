// Gives every library target one source, so that a folder may still be empty.
