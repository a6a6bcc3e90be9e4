/*
 * Forwards each lifecycle call to the GameState and handles messages around it: incoming ones are
 * processed in beginFrame, and queued ones are flushed in endFrameParallel, after the state's own
 * part of that step.
 */
#include "BaseSystem.h"
#include "GameState.h"

void BaseSystem::initialize() { gameState->initialize(); }
void BaseSystem::deinitialize() { gameState->deinitialize(); }
void BaseSystem::createScene() { gameState->createScene(); }
void BaseSystem::createSceneLate() { gameState->createSceneLate(); }
void BaseSystem::destroyScene() { gameState->destroyScene(); }

void BaseSystem::beginFrame() { processIncomingMessages(); }
void BaseSystem::update(float timeSinceLast) { gameState->update(timeSinceLast); }
void BaseSystem::endFrameParallel()
{
    gameState->endFrameParallel();
    flushQueuedMessages();
}
void BaseSystem::endFrame() { gameState->endFrame(); }
