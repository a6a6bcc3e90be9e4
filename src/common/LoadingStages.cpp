/*
 * Defines the constant texts that the header declares extern; its include is needed here, because
 * a const at namespace scope is otherwise private to its own source file and users elsewhere would
 * not link.
 */
#include "LoadingStages.h"

// The position is the stage number: tags fill 0..7, the digits "0" to "8" fill 8..16, and the last
// tag serves both 17 and 18. A missing entry still compiles and leaves an empty caption at the
// end, so change list and count together.
const std::array<std::string, LoadingStageCount> LoadingStageNames{"#{LS_CLEANUP}",
                                                                   "#{LS_GAME}",
                                                                   "#{LS_SCENE}",
                                                                   "#{LS_CAR}",
                                                                   "#{LS_TER}",
                                                                   "#{LS_ROAD}",
                                                                   "#{LS_OBJS}",
                                                                   "#{LS_TREES}",
                                                                   "0",
                                                                   "1",
                                                                   "2",
                                                                   "3",
                                                                   "4",
                                                                   "5",
                                                                   "6",
                                                                   "7",
                                                                   "8",
                                                                   "#{LS_MISC}",
                                                                   "#{LS_MISC}"};

const std::string ShaderCacheFileName = "shaderCode.cache";
const std::string TextureCacheFileName = "textureData.json";
