#pragma once
// What the question elements of this library append to the block of the
// level they derive from, and how a test hands them a block of its own.
#include "platform/tmemorystream.h"
#include "support/golden.h"

#include <QByteArray>

// The bytes the element writes after its parent level's block.
template <class Parent, class T> QByteArray QueueBloc(T& element)
{
    TMemoryStream tout;
    element.SaveStream(tout);
    TMemoryStream parent;
    element.Parent::SaveStream(parent);
    EXPECT_TRUE(tout.Data().startsWith(parent.Data()));
    return tout.Data().mid(parent.Size());
}

// Reads the element's block made of its parent level's block, as the
// element writes it, followed by `queue`.
template <class Parent, class T> void ChargeQueue(T& element, const QByteArray& queue)
{
    TMemoryStream parent;
    element.Parent::SaveStream(parent);
    TMemoryStream flux(parent.Data() + queue);
    element.LoadStream(flux);
}

// The whole block of the element.
template <class T> QByteArray BlocComplet(T& element)
{
    TMemoryStream flux;
    element.SaveStream(flux);
    return flux.Data();
}
