# Every outside library, found once; targets below are what the folders link.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

find_package(OGRE 1.12 REQUIRED CONFIG COMPONENTS RTShaderSystem Overlay Terrain)
find_package(SDL2 REQUIRED CONFIG)
find_package(OpenAL REQUIRED)
find_package(tinyxml2 REQUIRED CONFIG)
find_package(Boost REQUIRED COMPONENTS thread system)
find_package(RapidJSON CONFIG)

pkg_check_modules(MYGUI REQUIRED IMPORTED_TARGET MYGUI)
find_library(MYGUI_OGRE_PLATFORM NAMES MyGUI.OgrePlatform REQUIRED)
pkg_check_modules(VORBIS REQUIRED IMPORTED_TARGET vorbisfile vorbis ogg)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(ENET REQUIRED IMPORTED_TARGET libenet)
find_library(BULLET_WORLD_IMPORTER NAMES BulletWorldImporter REQUIRED)
find_library(BULLET_FILE_LOADER NAMES BulletFileLoader REQUIRED)

add_library(vl_dep_ogre INTERFACE)
target_link_libraries(vl_dep_ogre INTERFACE OgreMain OgreRTShaderSystem OgreOverlay)
target_compile_definitions(vl_dep_ogre INTERFACE VL_OGRE_PLUGIN_DIR="${OGRE_PLUGIN_DIR}" VL_OGRE_MEDIA_DIR="${OGRE_MEDIA_DIR}")

add_library(vl_dep_mygui INTERFACE)
target_link_libraries(vl_dep_mygui INTERFACE PkgConfig::MYGUI ${MYGUI_OGRE_PLATFORM} vl_dep_ogre)

add_library(vl_dep_bullet INTERFACE)
target_link_libraries(vl_dep_bullet INTERFACE ${BULLET_WORLD_IMPORTER} ${BULLET_FILE_LOADER} PkgConfig::BULLET)
target_include_directories(vl_dep_bullet INTERFACE /usr/include/bullet)

add_library(vl_dep_sound INTERFACE)
target_link_libraries(vl_dep_sound INTERFACE OpenAL::OpenAL PkgConfig::VORBIS)
target_compile_definitions(vl_dep_sound INTERFACE AL_ALEXT_PROTOTYPES)

add_library(vl_dep_json INTERFACE)
target_include_directories(vl_dep_json INTERFACE ${RAPIDJSON_INCLUDE_DIRS})
