#pragma once
#include <string>
#include <vector>

// The road files of a track folder listing, in road order: "road.xml", then "road2.xml",
// "road3.xml", ... by number, whatever order the listing gives; other names that begin with
// "road" (any case) and end with "xml" follow in name order.
std::vector<std::string> OrderRoadFiles(const std::vector<std::string>& listing);

// File name of the road with that index: "road.xml" for 0, else "road" + (index + 1) + ".xml".
std::string RoadFileName(int index);

// Only the files the road file names give ("road.xml", "road2.xml", ...), by number;
// any other name is no road (what the editor loads, so that its saving writes back
// exactly the roads it read).
std::vector<std::string> NumberedRoadFiles(const std::vector<std::string>& listing);
