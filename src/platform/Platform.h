#pragma once
// Linux/X11 implementations of the few operating-system services the programs use.
