// Scene parts still to be built; each is a safe no-op until then.
#include "common/scene/SceneContainer.h"
#include "Grass.h"

void Grass::Create(SceneHost* host)
{
    app = host;
}
void Grass::Destroy()
{
    pages.clear();
}
