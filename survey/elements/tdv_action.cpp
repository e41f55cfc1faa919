/*
 * Frames an action's payload in a record and carries unread bytes through a load and a save.
 * LoadFromStream expects the class name to be consumed already, since CreateODVFromChaine needs it
 * to choose the class, whereas SaveToStream writes that name itself. Derived kinds supply their
 * own data through LoadStream and SaveStream, which are handed a separate payload stream rather
 * than the file's.
 */
#include "survey/elements/tdv_action.h"

#include "base/streamframing.h"
#include "base/streamio.h"
#include "platform/exception.h"
#include "survey/elements/classesactionsdv.h"
#include "survey/elements/tdv_actioninconnu.h"
#include "survey/model/tinfoobjetdv.h"

TDV_Action::TDV_Action(TLDV_Action* aParent) : TDV_CstmAction(aParent) {}

void TDV_Action::SaveStream(TStream&) {}

void TDV_Action::LoadStream(TStream&) {}

void TDV_Action::Init()
{
    FFluxTampon.Clear();
}

void TDV_Action::LoadFromStream(TStream& Stream)
{
    if (Stream.AtEnd())
        return;
    StreamReadInt32(Stream); // the stored version; ours stays 0
    const qint32 taille = StreamReadInt32(Stream);
    if (taille <= 0 || Stream.AtEnd())
        return;
    if (taille > Stream.Remaining())
        throw EReadError(SReadError);
    TMemoryStream charge;
    charge.SetSize(taille);
    Stream.ReadBuffer(const_cast<char*>(charge.Memory()), taille);
    charge.SetPosition(0);
    // The kind reads from a copy holding just its payload, so it cannot run into the next record.
    LoadStream(charge);
    if (!charge.AtEnd()) {
        FFluxTampon.Clear();
        FFluxTampon.CopyFrom(charge, charge.Remaining());
        FFluxTampon.SetPosition(0);
    }
}

void TDV_Action::SaveToStream(TStream& Stream)
{
    TMemoryStream charge;
    SaveStream(charge);
    // Kept bytes go after the kind's data, where loading found them: of 12 bytes with 8 read, the
    // last 4 return to the end.
    FFluxTampon.SaveToStream(charge);
    StreamWriteAnsiStr(Stream, NomEnregistrement());
    StreamWriteInt32(Stream, FVersion);
    WriteSubBlock(Stream, charge);
}

void TDV_Action::Actualise(TInfoObjetDV& IAct)
{
    FAbsoluteIndex = IAct.AbsoluteIndex();
}

void TDV_Action::Assign(const TPersistent& Source)
{
    const auto* source = dynamic_cast<const TDV_Action*>(&Source);
    if (!source) {
        TDV_CstmAction::Assign(Source);
        return;
    }
    // Init would empty what is about to be copied.
    if (source == this)
        return;
    // The call is virtual, so a derived kind's own reset also runs before the copy.
    Init();
    FFluxTampon = TMemoryStream(source->FFluxTampon.Data());
}

QString TDV_Action::Information() const
{
    return QString();
}

void TDV_Action::GetHTML(TStringList&) {}

void TDV_Action::GetFichierAttached(TStringList&) {}

void TDV_Action::ChangeLangueReference(qint32) {}

void TDV_Action::ListeObjLangue(TLObjLangue&) {}

std::unique_ptr<TDV_Action> TDV_Action::CreateODVFromChaine(TLDV_Action* aParent, const QString& Chaine)
{
    if (Chaine.isEmpty())
        return nullptr;
    if (std::unique_ptr<TDV_Action> action = ClassesActionsDV().Create(Chaine, aParent))
        return action;
    auto inconnue = CreateAction<TDV_ActionInconnu>(aParent);
    inconnue->SetTypeAction(Chaine);
    return inconnue;
}
