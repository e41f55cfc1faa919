/*
 * Resets, stores, reloads and copies the mobile settings of a document, the base class doing its
 * own part first each time. The settings travel in a block of their own, preceded by its size and
 * built in memory. Its fields carry no tags, so SaveStream and LoadStream must keep the same
 * order, and a new field can only go at the end. The message set is stored in the middle of that
 * block, while the identification list is reset and copied but not stored.
 */
#include "survey/questions/toptiondockordane.h"

#include "base/streamframing.h"
#include "base/streamio.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "survey/document/tlnodegen.h"
#include "survey/document/tmfparametres.h"
#include "survey/model/idocumentdv.h"

TOptionDocKordane::TOptionDocKordane(TMFParametres* AParent) : TOptionDocGen(AParent) {}

void TOptionDocKordane::Init()
{
    TOptionDocGen::Init();
    // Documents made before minor version 110 submitted pages on their own.
    const auto* document = dynamic_cast<const IDocumentDV*>(Parent() ? Parent()->Parent() : nullptr);
    // The document is looked for two levels up. Without a parent, or with another type there, the
    // cast gives null and AutoSubmit is false; version 109 gives true, 110 gives false.
    AutoSubmit = document && document->VersionMineur() < 110;
    GestionParMotDePasse = false;
    TypeIdentification = TTypeKordaneIdent::tmiSaisieUniquePourUn;
    NoPagePWD = 1;
    Zoom = 100;
    SynchroAuto = false;
    UseBoutonRetourAccueil = true;
    CodeSurvey.clear();
    UseTimerFinDeSaisie = false;
    TimerFinDeSaisie = 0;
    ViewByRubrique = true;
    ShowQuitterSaisie = false;
    FChampsIdent.Clear();
}

void TOptionDocKordane::SaveStream(TStream& Flx)
{
    TOptionDocGen::SaveStream(Flx);
    TMemoryStream bloc;
    StreamWriteBool(bloc, AutoSubmit);
    StreamWriteBool(bloc, GestionParMotDePasse);
    StreamWriteByte(bloc, static_cast<quint8>(TypeIdentification));
    StreamWriteInt32(bloc, NoPagePWD);
    StreamWriteInt32(bloc, Zoom);
    FMessages.SaveToStream(bloc);
    StreamWriteBool(bloc, SynchroAuto);
    StreamWriteBool(bloc, UseBoutonRetourAccueil);
    // Only the stored copy is trimmed: the member keeps its outer spaces until the settings are
    // reloaded.
    StreamWriteUnicodeStr(bloc, CodeSurvey.trimmed());
    StreamWriteBool(bloc, UseTimerFinDeSaisie);
    StreamWriteInt32(bloc, TimerFinDeSaisie);
    StreamWriteBool(bloc, ViewByRubrique);
    StreamWriteBool(bloc, ShowQuitterSaisie);
    WriteSubBlock(Flx, bloc);
}

void TOptionDocKordane::LoadStream(TStream& Flx)
{
    TOptionDocGen::LoadStream(Flx);
    if (Flx.AtEnd())
        return;
    const qint32 taille = StreamReadInt32(Flx);
    if (taille <= 0)
        return;
    // A size past the bytes left is damage, found before any copy is made.
    if (taille > Flx.Remaining())
        throw EReadError(SReadError);
    // Working on a copy makes AtEnd below mean the end of this block, not of Flx. Flx already
    // stands after the block, so extra fields at its end are passed over.
    TMemoryStream bloc;
    bloc.CopyFrom(Flx, taille);
    bloc.SetPosition(0);

    // A block cut short: the fields it lacks keep their reset value, except
    // the later ones, which older writers did not have and whose behaviour
    // was that of the values below.
    if (!bloc.AtEnd())
        AutoSubmit = StreamReadBool(bloc);
    if (!bloc.AtEnd())
        GestionParMotDePasse = StreamReadBool(bloc);
    if (!bloc.AtEnd())
        TypeIdentification = static_cast<TTypeKordaneIdent>(StreamReadByte(bloc));
    if (!bloc.AtEnd())
        NoPagePWD = StreamReadInt32(bloc);
    Zoom = bloc.AtEnd() ? 100 : StreamReadInt32(bloc);
    FMessages.LoadFromStream(bloc);
    SynchroAuto = bloc.AtEnd() ? false : StreamReadBool(bloc);
    UseBoutonRetourAccueil = bloc.AtEnd() ? true : StreamReadBool(bloc);
    if (!bloc.AtEnd())
        StreamReadUnicodeStr(bloc, CodeSurvey);
    if (!bloc.AtEnd())
        UseTimerFinDeSaisie = StreamReadBool(bloc);
    if (!bloc.AtEnd())
        TimerFinDeSaisie = StreamReadInt32(bloc);
    ViewByRubrique = bloc.AtEnd() ? true : StreamReadBool(bloc);
    // This default differs from Init: a new object has false, but a block that stops before this
    // field gives true.
    ShowQuitterSaisie = bloc.AtEnd() ? true : StreamReadBool(bloc);
}

void TOptionDocKordane::Assign(const TOptionDocGen& Source)
{
    TOptionDocGen::Assign(Source);
    const auto* source = dynamic_cast<const TOptionDocKordane*>(&Source);
    // Options of another kind share only the base part, which is already copied by now.
    if (!source || source == this)
        return;
    ShowQuitterSaisie = source->ShowQuitterSaisie;
    ViewByRubrique = source->ViewByRubrique;
    CodeSurvey = source->CodeSurvey;
    UseTimerFinDeSaisie = source->UseTimerFinDeSaisie;
    TimerFinDeSaisie = source->TimerFinDeSaisie;
    UseBoutonRetourAccueil = source->UseBoutonRetourAccueil;
    SynchroAuto = source->SynchroAuto;
    FMessages.AssignAll(source->FMessages);
    FMessages.SetLangueActive(source->FMessages.LangueActive());
    FMessages.SetLangueReference(source->FMessages.LangueReference());
    // The stream does not hold this list, so a copy in memory is the one way it passes to another
    // object.
    FChampsIdent.Assign(&source->FChampsIdent);
    AutoSubmit = source->AutoSubmit;
    NoPagePWD = source->NoPagePWD;
    GestionParMotDePasse = source->GestionParMotDePasse;
    TypeIdentification = source->TypeIdentification;
    Zoom = source->Zoom;
}
