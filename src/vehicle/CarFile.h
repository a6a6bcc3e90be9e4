#pragma once

class CARDYNAMICS;
class CfgFile;
class SimData;

// Reads the simulation part of a loaded .car file as the simulated car does:
// collision keys, then the dynamics keys. startRaise gets the height to add
// to the start position before the body is built.
bool ReadCarFile(CARDYNAMICS& car, SimData* sim, CfgFile& cfg, double& startRaise);
