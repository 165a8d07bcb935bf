// The compiler names _fltused in every object that uses floating point; Microsoft's start-up
// library defines it.
extern "C" int _fltused = 0x9875;
