// The one source of the targets that make the tree's precompiled headers (cmake/ZevoLibrary.cmake).
