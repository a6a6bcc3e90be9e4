#pragma once
#include "common/settings/Settings.h"
#include "common/data/DataSets.h"
#include "QuietGuiHost.h"
#include "common/scene/Scene.h"

// A program without renderer: settings, a default scene and optional data tables.
class FakeGuiHost : public QuietGuiHost
{
public:
    Settings* GuiSettings() const override { return &set; }
    vl::Scene* GuiScene() const override { return &sc; }
    vl::DataSets* GuiData() const override { return data; }

    mutable Settings set;
    mutable vl::Scene sc;
    vl::DataSets* data = nullptr;
};
