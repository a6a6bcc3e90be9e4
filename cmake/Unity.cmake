# Unity builds: each library and program compiles its files in batches, one compiler
# run a batch, so the OGRE, MyGUI and Bullet headers are parsed once a batch instead of
# once a file (parsing them is about two thirds of a file's compile time). VL_UNITY=OFF
# compiles every file on its own, as an edit of one file in a batch rebuilds the batch.
# The clang fuzz tree (VL_FUZZ) batches too: it builds beside the suite and takes its
# cores, and its libraries' batches are the main tree's, which the clash test checks.
option(VL_UNITY "Compile each target's files in batches (unity build)" ON)
set(VL_UNITY_BATCH 16 CACHE STRING "Files in one unity batch")
set(CMAKE_UNITY_BUILD ${VL_UNITY})
set(CMAKE_UNITY_BUILD_BATCH_SIZE ${VL_UNITY_BATCH})

# Files that keep a compiler run of their own: a name of their own file (an anonymous
# namespace's or a static one) is also one of another file of the same target, or the
# file opens a big namespace (using namespace Ogre or MyGUI) or the Xlib macros for
# every file after it.
# In one batch such names would clash or, worse, overload each other silently.
set(VL_UNITY_OWN_FILES
  src/OgreCommon/NativeWindow.cpp
  src/Terra/Hlms/TerraMaterial.cpp
  src/Terra/Hlms/TerraProperties.cpp
  src/Terra/TerraLayerMaterial.cpp
  src/common/gui/CGuiComGraphics.cpp
  src/common/gui/CGuiComTrackFill.cpp
  src/common/gui/CGuiComTracks.cpp
  src/common/gui/MaterialEditor.cpp
  src/common/gui/MaterialNames.cpp
  src/common/gui/Sceneries.cpp
  src/common/road/RoadFiles.cpp
  src/common/road/RoadMeshes.cpp
  src/common/road/RoadSegBuild.cpp
  src/common/road/SplineMath.cpp
  src/common/scene/SceneXml.cpp
  src/editor/checks/WarnLevels.cpp
  src/editor/gui/CGuiTracks.cpp
  src/editor/gui/CGuiVeget.cpp
  src/editor/gui/TerrainLayersTab.cpp
  src/editor/objects/ItemTypeLists.cpp
  src/editor/objects/ItemWindows.cpp
  src/editor/objects/ObjectLists.cpp
  src/editor/road/RoadWindows.cpp
  src/game/app/AppReplay.cpp
  src/game/app/keys/AppKeys.cpp
  src/game/app/keys/AppKeysActions.cpp
  src/game/gui/CGuiCareer.cpp
  src/game/gui/CGuiCars.cpp
  src/game/gui/CGuiNet.cpp
  src/game/gui/CGuiNetEvents.cpp
  src/game/gui/CGuiNetGame.cpp
  src/game/gui/CGuiNetInfo.cpp
  src/game/gui/career/CGuiCareerProgress.cpp
  src/game/gui/career/CGuiChallEnd.cpp
  src/game/gui/career/CGuiChampEnd.cpp
  src/game/gui/help/CGuiHelp.cpp
  src/game/gui/input/InputPage.cpp
  src/game/gui/paint/CGuiPaints.cpp
  src/game/gui/tweak/CGuiTweakCar.cpp
  src/game/gui/tweak/CGuiTweakTires.cpp
  src/game/hud/Hud.cpp
  src/game/hud/HudColours.cpp
  src/game/hud/HudDebugTexts.cpp
  src/game/hud/HudGraphSet.cpp
  src/game/hud/HudMaterials.cpp
  src/game/hud/HudTimes.cpp
  src/game/hud/HudTimesUpdate.cpp
  src/game/hud/HudUpdate.cpp
  src/game/replay/ReplayPage.cpp
  src/render/MaterialJsonWrite.cpp
  src/render/MaterialTweakDesc.cpp
  src/scene/SceneWeather.cpp
  src/vehicle/CarDynamicsAero.cpp
  src/vehicle/CarDynamicsBody.cpp
  src/vehicle/CarDynamicsHover.cpp
  src/vehicle/CarDynamicsStep.cpp
  src/vehicle/CarTireGraphs.cpp
  tests/OgreCommon/UnitTestRecorderTest.cpp
  tests/RenderWindow/ShadowFogRenderTest.cpp
  tests/RenderWindow/VegetationSwayRenderTest.cpp
  tests/Terra/HeightmapTest.cpp
  tests/TerraWindow/TerraRenderTest.cpp
  tests/common/replay/RewindBufferTest.cpp
  tests/common/road/PaceNotesTest.cpp
  tests/common/road/RoadFileTest.cpp
  tests/common/road/SplineMathTest.cpp
  tests/common/scene/SceneXmlWriteTest.cpp
  tests/editor/files/SavedPreviewsProgramTest.cpp
  tests/editor/gui/MaterialsLayoutProgramTest.cpp
  tests/editor/gui/MenuWindowsProgramTest.cpp
  tests/editor/gui/PickWindowProgramTest.cpp
  tests/editor/gui/TrackEditsTest.cpp
  tests/editor/gui/TrackListPageProgramTest.cpp
  tests/editor/gui/TrackToolsProgramTest.cpp
  tests/editor/objects/ItemSelectionTest.cpp
  tests/editor/road/RoadWindowsProgramTest.cpp
  tests/editor/terrain/BrushModesProgramTest.cpp
  tests/editor/terrain/BrushOpsTest.cpp
  tests/editor/terrain/TerrainAlignTest.cpp
  tests/game/app/CareerEndToEndTest.cpp
  tests/game/app/ChallengeAidsRaceTest.cpp
  tests/game/app/HovercraftSeaRaceTest.cpp
  tests/game/app/LapGhostViewTest.cpp
  tests/game/app/ProgramTest.cpp
  tests/game/app/RaceEndToEndTest.cpp
  tests/game/app/TweakPauseTest.cpp
  tests/game/app/keys/BaseAppInputTest.cpp
  tests/game/camera/ChaseCameraTiltTest.cpp
  tests/game/car/CarModelRenderTest.cpp
  tests/game/e2e/RecordGuiSteps.cpp
  tests/game/e2e/RecordNetRace.cpp
  tests/game/e2e/RecordRaceDrive.cpp
  tests/game/gui/GuiCarListTest.cpp
  tests/game/gui/HelpPageTest.cpp
  tests/game/gui/InputBarsTest.cpp
  tests/game/gui/OptionBindingsTest.cpp
  tests/game/gui/OwnWindowResize.cpp
  tests/game/gui/TrackStartMarkerTest.cpp
  tests/game/hud/HudPartsCheck.cpp
  tests/game/hud/HudPartsInRaceTest.cpp
  tests/game/hud/HudResizeInRaceTest.cpp
  tests/game/hud/XWindowResize.cpp
  tests/game/view/FluidsRaceTest.cpp
  tests/game/view/TreeShadowWindRaceTest.cpp
  tests/input/InputEventsTest.cpp
  tests/network/MalformedPacketTest.cpp
  tests/network/MasterClientTest.cpp
  tests/render/TexFilterTest.cpp
  tests/vehicle/FastTrigTest.cpp
  tests/vehicle/sim/CarTireGraphsTest.cpp
  tools/hudart/Canvas.cpp
  tools/hudart/Gauges.cpp
  tools/hudart/HintArt.cpp
  tools/scenemeshes/Shapes.cpp
  tools/scenemeshes/Textures.cpp
  tools/sounds/WavWriter.cpp
)

# vl_unity_own_files(): marks the files above in every folder that has targets; run once,
# after all targets are added (a source file's property belongs to its target's folder).
function(vl_unity_own_files)
  set(dirs ${CMAKE_SOURCE_DIR})
  set(todo ${CMAKE_SOURCE_DIR})
  while(todo)
    list(POP_FRONT todo d)
    get_property(subs DIRECTORY ${d} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subs})
    list(APPEND todo ${subs})
  endwhile()
  list(TRANSFORM VL_UNITY_OWN_FILES PREPEND ${CMAKE_SOURCE_DIR}/ OUTPUT_VARIABLE files)
  set_source_files_properties(${files} DIRECTORY ${dirs} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
