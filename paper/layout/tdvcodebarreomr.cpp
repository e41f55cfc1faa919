/*
 * Implements a bar code element of a survey: a name, a number of characters, a value and a
 * mandatory flag on top of the common element data. Changing the name also renews the text and
 * label. The fields are stored as one length-prefixed block after the base data, and LoadStream
 * must read them in the order SaveStream writes them.
 */
#include "paper/layout/tdvcodebarreomr.h"

#include "paper/layout/champsblocomr.h"
#include "platform/tmemorystream.h"
#include "questionnaire/tstxqtexte.h"
#include "questionnaire/tvultartexte.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/tpropobj.h"

namespace {
const QString kTexteCodeBarre = QStringLiteral("Code barre");
}

void TDVCodeBarreOMR::Init(const QString& Fld)
{
    TObjetDVBase::Init(Fld);
    LeTexte(kTexteCodeBarre);
    // Set directly, not through SetNom, so the text stays the plain one given above.
    FNom = Nom_Defaut();
    FNbCara = NbCara_Defaut();
    FValeur = Valeur_Defaut();
    FObligatoire = Obligatoire_Defaut();
}

void TDVCodeBarreOMR::SetNom(const QString& Value)
{
    if (Value == FNom)
        return;
    FNom = Value;
    LeTexte(QStringLiteral("%1 : %2").arg(kTexteCodeBarre, Value));
    SetLibelle(Value);
    // Comes after SetLibelle because the check is handed the new label.
    if (IDocumentDV* document = DocumentDV())
        document->CheckTraduction(Traduction(), GetLibelle());
}

void TDVCodeBarreOMR::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    TObjetDVBase::CopySource(Source, TypeCopie);
    // A source of another class passes on only its base data.
    const auto* s = dynamic_cast<const TDVCodeBarreOMR*>(&Source);
    if (s == nullptr || s == this)
        return;
    FNom = s->FNom;
    FNbCara = s->FNbCara;
    FValeur = s->FValeur;
    FObligatoire = s->FObligatoire;
}

void TDVCodeBarreOMR::LoadStream(TStream& Flx)
{
    TObjetDVBase::LoadStream(Flx);
    qint32 l = 0;
    // Without a positive length the fields keep their present values.
    if (!LitChampEntierOMR(Flx, l) || l <= 0 || Flx.Remaining() <= 0)
        return;
    // A length beyond the end is cut to what is left: 50 announced with 20 remaining reads 20.
    const qint64 n = qMin<qint64>(l, Flx.Remaining());
    QByteArray octets(n, '\0');
    Flx.ReadBuffer(octets.data(), n);
    // Parsing a copy keeps the fields inside their block and leaves Flx just after it, even if the
    // block holds more than is read here.
    TMemoryStream b(octets);
    QString nom;
    if (LitChampAnsiOMR(b, nom))
        SetNom(nom.trimmed());
    LitChampEntierOMR(b, FNbCara);
    if (LitChampAnsiOMR(b, FValeur))
        FValeur = FValeur.trimmed();
    LitChampBoolOMR(b, FObligatoire);
}

void TDVCodeBarreOMR::SaveStream(TStream& Flx)
{
    TObjetDVBase::SaveStream(Flx);
    // Built in memory first because its size has to be written ahead of it.
    TMemoryStream b;
    StreamWriteAnsiStr(b, FNom.trimmed());
    StreamWriteInt32(b, FNbCara);
    StreamWriteAnsiStr(b, FValeur.trimmed());
    StreamWriteBool(b, FObligatoire);
    StreamWriteInt32(Flx, qint32(b.Size()));
    Flx.WriteBuffer(b.Memory(), b.Size());
}

// Builds a new text question with one answer on each call; the caller owns the result.
TVultarQuestion* TDVCodeBarreOMR::GetVultarQuestion() const
{
    auto question = std::make_unique<TvultarTexte>();
    question->FTitre.SetText(GetLibelle());
    question->NbrRep = 1;
    question->Champ = FNbCara;
    auto stx = std::make_unique<TStxQTexte>();
    stx->Obligatoire = FObligatoire;
    question->AjouteStx(0, std::move(stx));
    const_cast<TDVCodeBarreOMR*>(this)->GenereReponsesVultar(question.get());
    return question.release();
}

void TDVCodeBarreOMR::CreePropAppli()
{
    Propriete().GetPropAppli(QStringLiteral("TPropAppliOMRCodeBarre"));
}
