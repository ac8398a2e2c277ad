// The target that compiles the shared precompiled headers needs one source.
