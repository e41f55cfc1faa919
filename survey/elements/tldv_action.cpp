/*
 * Manages the ordered actions of a command element and their tagged stream. The methods that
 * change the list end in Maj, which builds a notice and lets Annonce give each action its
 * position; Actualise sends document changes down the same path. Loading goes through LitFlux for
 * the header and LitBlocActions for the records, and only then renumbers. Bytes found after the
 * action block are held in FFluxTampon and written back on saving, so they survive a load and
 * save.
 */
#include "survey/elements/tldv_action.h"

#include "base/streamframing.h"
#include "base/streamio.h"
#include "platform/tfilestream.h"
#include "platform/winpath.h"
#include "survey/elements/classesactionsdv.h"
#include "survey/elements/tinfodv_action.h"
#include "survey/model/tobjetdv.h"

namespace {

const QString TagActionFile = QStringLiteral("ACTIONFILE");

} // namespace

TLDV_Action::TLDV_Action(TObjetDV* aOwner) : FOwner(aOwner)
{
    Init();
}

TLDV_Action::~TLDV_Action() = default;

void TLDV_Action::Init()
{
    FVersion = 0;
    FItems.Clear();
    FFileName.clear();
    FFluxTampon.Clear();
}

int TLDV_Action::Add(std::unique_ptr<TDV_Action> Action)
{
    // The parent is set before the list takes ownership, so the action already knows its list when
    // Maj notifies it.
    Action->SetParent(this);
    const int index = FItems.Add(std::move(Action));
    Maj();
    return index;
}

void TLDV_Action::Insert(int Index, std::unique_ptr<TDV_Action> Action)
{
    Action->SetParent(this);
    FItems.Insert(Index, std::move(Action));
    Maj();
}

void TLDV_Action::Delete(int Index)
{
    FItems.Delete(Index);
    Maj();
}

int TLDV_Action::IndexOfTypeClass(const QString& TypeClass) const
{
    for (int i = 0; i < FItems.Count(); ++i)
        if (InheritsFrom(FItems.Items(i), TypeClass))
            return i;
    return -1;
}

void TLDV_Action::Assign(const TLDV_Action& Source)
{
    // Emptying this list first would empty the source too.
    if (&Source == this)
        return;
    // Actions go straight into FItems rather than through Add, so the list is renumbered once at
    // the end and not after each copy.
    FItems.Clear();
    for (const auto& modele : Source.FItems) {
        try {
            std::unique_ptr<TDV_Action> action = ClassesActionsDV().Create(modele->ClassName(), this);
            // A class the registry cannot create is passed over, so the copy can be shorter than
            // its source and later actions move up.
            if (!action)
                continue;
            action->Assign(*modele);
            action->SetParent(this);
            FItems.Add(std::move(action));
        } catch (const std::exception&) {
            // The copy goes on with the next action.
        }
    }
    Maj();
}

// One notice serves the whole list: its absolute index is rewritten before each call, so an action
// must read it during Actualise and not rely on it afterwards.
void TLDV_Action::Annonce(TInfoObjetDV& Notice)
{
    for (int i = 0; i < FItems.Count(); ++i) {
        Notice.SetAbsoluteIndex(i);
        FItems.Items(i)->Actualise(Notice);
    }
}

void TLDV_Action::Maj()
{
    // A list without an owner still renumbers its actions, with a null document in the notice.
    TInfoDV_Action notice(FOwner ? FOwner->DocumentDV() : nullptr);
    notice.SetTypeModifOriginal(TTMajQuestionnaire::ttmLoad);
    Annonce(notice);
}

void TLDV_Action::Actualise(TInfoObjetDV& IODV)
{
    // Annonce overwrites the absolute index, so the change is copied into a notice of the list's
    // own and the caller's keeps its index for whoever receives it next.
    TInfoDV_Action notice(FOwner ? FOwner->DocumentDV() : nullptr);
    notice.Assign(IODV);
    notice.SetTypeModif(IODV.TypeModif());
    notice.SetNbQuest(IODV.NbQuest());
    Annonce(notice);
}

void TLDV_Action::ListeObjLangue(TLObjLangue& Lst)
{
    for (const auto& action : FItems)
        action->ListeObjLangue(Lst);
}

void TLDV_Action::LoadFromStream(TStream& Stream)
{
    LitFlux(Stream);
    // Runs even when LitFlux stopped early, so actions that were already in the list are
    // renumbered too.
    Maj();
}

void TLDV_Action::LitFlux(TStream& Stream)
{
    if (Stream.AtEnd())
        return;
    QString tag;
    StreamReadAnsiStr(Stream, tag);
    if (tag.compare(TagActionFile, Qt::CaseInsensitive) != 0 || Stream.AtEnd())
        return;
    if (StreamReadInt32(Stream) != 0)
        return;
    if (!Stream.AtEnd()) {
        // No writer fills the reserved block; a size found there is skipped
        // as far as the stream goes.
        const qint32 reserve = StreamReadInt32(Stream);
        // Bounded by what is left: a size of 500 with 20 bytes remaining skips 20.
        if (reserve > 0)
            Stream.Seek(qMin<qint64>(reserve, Stream.Remaining()), TSeekOrigin::soCurrent);
    }
    if (!Stream.AtEnd())
        LitBlocActions(Stream);
    // Without this copy, saving would drop whatever followed the action block. The position goes
    // back to the start once the bytes are in.
    if (!Stream.AtEnd()) {
        FFluxTampon.Clear();
        FFluxTampon.CopyFrom(Stream, Stream.Remaining());
        FFluxTampon.SetPosition(0);
    }
}

void TLDV_Action::LitBlocActions(TStream& Stream)
{
    TMemoryStream bloc;
    ReadSubBlock(Stream, bloc);
    if (bloc.AtEnd())
        return;
    const qint32 nombre = StreamReadInt32(bloc);
    // Every record takes at least the four bytes of its name's length, so a
    // damaged count stops with the block.
    for (qint32 i = 0; i < nombre && !bloc.AtEnd(); ++i) {
        // Remembered to tell whether a failing record consumed anything. If it did, the loop tries
        // again from where reading stopped; if not, the next pass would fail at the same place, so
        // the loop ends.
        const qint64 debut = bloc.Position();
        try {
            QString nom;
            StreamReadAnsiStr(bloc, nom);
            std::unique_ptr<TDV_Action> action = TDV_Action::CreateODVFromChaine(this, nom);
            if (!action)
                continue;
            action->LoadFromStream(bloc);
            // Renumbered once the whole list is read.
            action->SetParent(this);
            FItems.Add(std::move(action));
        } catch (const std::exception&) {
            // The action is lost; the others are kept.
            if (bloc.Position() == debut)
                break;
        }
    }
}

void TLDV_Action::SaveToStream(TStream& Stream)
{
    StreamWriteAnsiStr(Stream, TagActionFile);
    StreamWriteInt32(Stream, FVersion);
    StreamWriteInt32(Stream, 0); // reserved block
    TMemoryStream bloc;
    // The count goes inside the sized block, ahead of the records, where LitBlocActions expects
    // it.
    StreamWriteInt32(bloc, FItems.Count());
    for (const auto& action : FItems)
        action->SaveToStream(bloc);
    WriteSubBlock(Stream, bloc);
    FFluxTampon.SaveToStream(Stream);
}

void TLDV_Action::LoadFromFile(const QString& aFileName)
{
    // Done before the path is checked, so a missing file leaves an empty list with no name instead
    // of the previous content.
    Init();
    const QString chemin = ResolveExistingPath(aFileName);
    if (chemin.isEmpty() || !FileExists(chemin))
        return;
    // The name is kept as the caller gave it; the resolved path only serves to open the file.
    FFileName = aFileName;
    TFileStream fichier(chemin, TFileStream::fmOpenRead);
    LoadFromStream(fichier);
}

void TLDV_Action::SaveToFile(const QString& aFileName)
{
    // The whole stream is built in memory first, so an action that fails to save raises its error
    // before the file is touched.
    TMemoryStream flux;
    SaveToStream(flux);
    TFileStream::SaveBytesToFile(ResolvePathForWrite(aFileName), flux.Data());
}
