// Command line: see CommandLine.h
