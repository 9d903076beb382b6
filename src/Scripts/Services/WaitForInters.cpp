/*
 * Storage for the timer's shared instance pointer and its switch, which starts off.
 */
#include "Scripts/Services/WaitForInters.h"

WaitForInters* WaitForInters::instance = nullptr;
bool WaitForInters::enable = false;
