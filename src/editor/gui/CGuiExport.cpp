// The track window's export page: the export to RoR's formats, its shared surfaces file,
// the two folders it reads and writes, and its log; its values are bound by ExportPage.
#include "app/App.h"
#include "common/settings/EditorSettings.h"
#include "export/ExportRoR.h"
#include "gui/CGui.h"
#include "gui/CGuiFind.h"
#include <MyGUI.h>

// Connects the export page to the exporter, the settings and the log. Each button handler passes
// its click to one exporter call and does nothing while no exporter exists. The two folder boxes
// are filled from the settings and share OnEdPathRoR, which writes edits straight back. pSet and
// app must be set before this runs, as neither is checked.
void CGui::InitExportPage()
{
    BindClick("BtnExportRoR", &CGui::OnBtnExportRoR);
    BindClick("ConvertSurface4RoR", &CGui::OnConvertSurface4RoR);
    BindClick("ConvertMat4RoR", &CGui::OnConvertMat4RoR);
    BindClick("CreateOdef4RoR", &CGui::OnCreateOdef4RoR);
    BindClick("ConvertTerrain4RoR", &CGui::OnConvertTerrain4RoR);
    for (const char* name : {"EdPathRoR", "EdPathOldVL"})
        if (auto* e = Find<MyGUI::EditBox>(name))
        {
            e->setOnlyText(std::string(name) == "EdPathRoR" ? pSet->rorPathExport : pSet->rorPathOldVL);
            // Adding the handler only to an empty event keeps a repeated call from attaching it
            // twice.
            if (e->eventEditTextChange.empty()) e->eventEditTextChange += MyGUI::newDelegate(this, &CGui::OnEdPathRoR);
        }
    app->exportLog.Bind(Find<MyGUI::EditBox>("EdExportLog"));
}

void CGui::OnBtnExportRoR(MyGUI::Widget*)
{
    if (app->exporter) app->exporter->ExportTrack();
}

void CGui::OnConvertSurface4RoR(MyGUI::Widget*)
{
    if (app->exporter) app->exporter->ConvertSurfaces();
}

void CGui::OnConvertMat4RoR(MyGUI::Widget*)
{
    if (app->exporter) app->exporter->ConvertMaterials();
}

void CGui::OnCreateOdef4RoR(MyGUI::Widget*)
{
    if (app->exporter) app->exporter->CreateOdefs();
}

void CGui::OnConvertTerrain4RoR(MyGUI::Widget*)
{
    if (app->exporter) app->exporter->ConvertTerrainTextures();
}

// Runs at each text change, so half-typed paths are stored too. The sender's name picks the
// setting: any box but EdPathRoR writes rorPathOldVL.
void CGui::OnEdPathRoR(MyGUI::EditBox* e)
{
    (e->getName() == "EdPathRoR" ? pSet->rorPathExport : pSet->rorPathOldVL) = e->getOnlyText().asUTF8();
}
