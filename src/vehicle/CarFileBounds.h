#pragma once

class CfgFile;

// Brings every number of a loaded .car file into its plausible range before the
// car reads it: non-finite or absurd values (a typo, a damaged file) are logged
// with the file, the key and the value, then clamped, so no value can make the
// simulation NaN. Returns how many values were changed.
int BoundCarFile(CfgFile& cfg);
