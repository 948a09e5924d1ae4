// Planted: this file is laid out by hand, not by clang-format.
int  Misformatted( int a,int b ){return a+b;}
