// The translation unit that compiles pch.h once for every target.
