#pragma once
#include "MessageQueueSystem.h"

class GameState;

// Holds the GameState it drives and forwards the lifecycle to it.
class BaseSystem : public Mq::MessageQueueSystem
{
public:
    explicit BaseSystem(GameState* state) : gameState(state) {}

    virtual void initialize();
    virtual void deinitialize();
    virtual void createScene();
    virtual void createSceneLate();
    virtual void destroyScene();

    void beginFrame();
    void update(float timeSinceLast);
    void endFrameParallel();
    void endFrame();

protected:
    GameState* gameState;  // not owned
};
