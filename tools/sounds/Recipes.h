#pragma once
// One function per kind of sound the game plays; each returns mono at RATE.
#include "Synth.h"

namespace vlgen
{
Signal engineLayer(float rpm);  // a loop of a four-cylinder at that rpm
Signal engineStart();           // starter motor cranking, then the catch
Signal turboLayer(float pitch); // whistle and hiss; pitch 1 is full boost

Signal tireAsphalt();               // squeal loop
Signal tireGrass();                 // rustle loop
Signal tireGravel();                // crunching stones loop
Signal suspensionBump(int variant); // low knock texture loop, shaped by the car's gain

Signal crash(int strength); // 1 (tap) .. 12 (heavy impact), one-shot
Signal scrape();            // metal grinding loop
Signal screech();           // metal squeal loop

Signal wind();                // driving wind loop
Signal boost();               // jet roar loop
Signal waterSplash(int size); // 1 .. 3, one-shot
Signal mudSplash();           // one-shot
Signal mudChurn();            // loop
Signal waterSpray();          // loop

Signal ambientForest();
Signal ambientDesert();
Signal ambientSea();

Signal hudCheckpoint();
Signal hudWrongCheckpoint();
Signal hudLap();
Signal hudBestLap();
Signal hudStage();
Signal hudFail();
Signal hudWin(int place); // 0 first .. 2 third
} // namespace vlgen
