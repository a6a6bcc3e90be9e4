#pragma once
#include <string>

// The physics file of the barrel: one cylinder body (Z up, as the simulation) of 25 kg.
bool WriteBarrelBullet(const std::string& path);
