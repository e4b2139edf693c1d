#pragma once
// The software rasteriser turns every shader into machine code with LLVM, some hundred megabytes
// of library of which a level's first frames run through tens of megabytes; once its shaders are
// made, play needs only a few of those pages. Dropping the rest takes them out of this process
// (they are clean pages of the library file: they stay in the system's file cache and come back
// by themselves the next time a shader is made).

namespace mordane
{

// Drops the resident code of the GL driver's shader compiler (libLLVM), if one is loaded.
// Returns the bytes of code advised away (0 when none is loaded).
unsigned long DropShaderCompilerCode();

} // namespace mordane
