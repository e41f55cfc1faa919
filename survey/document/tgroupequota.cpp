/*
 * Resets, copies and stores one quota as a single sized block. SaveStream and LoadStream handle
 * the fields in the same order, and a record that ends early leaves the later fields as they were.
 * Loading appends the texts and question numbers to the lists, so it counts on an object that has
 * just been initialised.
 */
#include "survey/document/tgroupequota.h"

#include "base/streamio.h"
#include "platform/tmemorystream.h"
#include "survey/document/blocstailles.h"

void TGroupeQuota::Init()
{
    TObjectWithStream::Init();
    FLesTitres.Clear();
    Titre.clear();
    FLesQuestions.Clear();
    FLesCombinaisons.Clear();
    FLesCombinaisons.Init();
}

void TGroupeQuota::LoadStream(TStream& flx)
{
    if (flx.AtEnd())
        return;
    TMemoryStream bloc;
    LitBlocTaille(flx, bloc);
    // The end of the block is tested before each field, not which field comes next, so a new field
    // can go in after the last one and nowhere else.
    if (!bloc.AtEnd())
        StreamReadAnsiStr(bloc, Titre);
    if (!bloc.AtEnd()) {
        const qint32 n = StreamReadInt32(bloc);
        VerifieNombre(bloc, n, 4);
        for (qint32 i = 0; i < n && !bloc.AtEnd(); ++i) {
            QString texte;
            StreamReadAnsiStr(bloc, texte);
            FLesTitres.Add(texte);
        }
    }
    if (!bloc.AtEnd()) {
        const qint32 n = StreamReadInt32(bloc);
        VerifieNombre(bloc, n, 4);
        for (qint32 i = 0; i < n && !bloc.AtEnd(); ++i)
            FLesQuestions.Add(StreamReadInt32(bloc));
    }
    if (!bloc.AtEnd())
        FLesCombinaisons.LoadItems(bloc);
}

void TGroupeQuota::SaveStream(TStream& flx)
{
    TMemoryStream bloc;
    StreamWriteAnsiStr(bloc, Titre);
    StreamWriteInt32(bloc, FLesTitres.Count());
    for (int i = 0; i < FLesTitres.Count(); ++i)
        StreamWriteAnsiStr(bloc, FLesTitres.Strings(i));
    StreamWriteInt32(bloc, FLesQuestions.Count());
    for (qint32 question : FLesQuestions)
        StreamWriteInt32(bloc, question);
    FLesCombinaisons.SaveItems(bloc);
    // Written last, because the size in front of the block is known once all fields are in it.
    EcritBlocTaille(flx, bloc);
}

void TGroupeQuota::Assign(const TGroupeQuota& Source)
{
    if (&Source == this)
        return;
    FLesQuestions.Assign(Source.FLesQuestions);
    FLesCombinaisons.Assign(Source.FLesCombinaisons);
    Titre = Source.Titre;
    FLesTitres.Assign(Source.FLesTitres);
}
