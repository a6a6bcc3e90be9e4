#include "base.as"
#include "races.as"

racesManager races();

void createRaces()
{
    races.showCheckPointInfoWhenNotInRace = true;

    races.setCallback("RaceFinish", on_raceFinish);
    
    double[][] race_vl = 
    {
			{ 208, 9.85, 208,   0.0,  154.80,  0.0 },
			{ 208, 9.6, 48,   0.0,  252.47,  0.0 },
			{ 48, 9.975, 208,   0.0,  46.74,  0.0 }
    };
	int raceID = races.addRace("VL", race_vl, races.LAPS_Unlimited, "vl-checkpoint", "vl-start");
}

void main()
{
    createRaces();
    //races.submitScore(false);
}

void eventCallback(int eventnum, int value)
{
    races.eventCallback(eventnum, value);
}

//  finishing a race
void on_raceFinish(dictionary@ info)
{
    int raceID;
    info.get("raceID", raceID);
    
    float lapTime = game.getTime() - races.lapStartTime;
    float raceTime = game.getTime() - races.raceStartTime;
    
    game.message("Lap time ++: " + lapTime , "chart_bar.png", 30000, true);
    
    // Race specific
    if (raceID == races.getRaceIDbyName("VL"))
    {
        // Calculate the average speeds (0.25 mile = 0.40... kilometers)
        float avg_mph = 0.25 / lapTime * 3600;
        float avg_kph = 0.402336 / lapTime * 3600;
        
        game.message("Average speed: " + avg_mph + " mph (" + avg_kph + " km/h).", "chart_bar.png", 30000, true);
    }
}
