#pragma once
#include "common/career/CareerLists.h"
#include "common/data/DataSets.h"
#include "common/scene/SceneContainer.h"

// The collection of the data tables at `index`, or none.
inline const vl::Collection* PlayedCollection(const SceneContainer* sc, int index)
{
    if (!sc || !sc->data || !sc->data->colls || index < 0) return nullptr;
    const auto& all = sc->data->colls->all;
    return size_t(index) < all.size() ? &all[size_t(index)] : nullptr;
}
