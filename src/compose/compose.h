#pragma once
// The whole program put together: every part registered on an empty Program, in the order
// the parts need each other. The window's start (main.cpp), the command-line check and the
// tests' harnesses compose the program through this one function.
namespace quarlen {

class Program;

void ComposeProgram(Program& p);

}  // namespace quarlen
