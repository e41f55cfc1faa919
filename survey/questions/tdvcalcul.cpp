/*
 * Implements a computed question: an element holding a formula whose result the page or data entry
 * works out. The formula and its number of decimals move between three forms: the stored record,
 * the classic question, and the [CALC(...)] token written into the page. FVoirHTML decides whether
 * the label and the token appear. While it writes the page, GetHTML2 also checks the formula and
 * reports a refused one to the document.
 */
#include "survey/questions/tdvcalcul.h"

#include "base/format.h"
#include "base/webtext.h"
#include "platform/tfont.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/scripts/liaisonsquestions.h"

#include "base/streamio.h"
#include "base/t_tagparser.h"
#include "base/ttag.h"
#include "questionnaire/tstxcalcule.h"
#include "questionnaire/tvultarcalcul.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/majreferences.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/questions/formequestion.h"
#include "survey/questions/mappagequestions.h"
#include "survey/questions/textesquestions.h"

// The formula is UTF-8 from this minor version on, ANSI before.
static constexpr quint32 MineurUtf8FormuleCalcul = 108;
// Classic settings beyond the compulsory flag are taken above this version.
static constexpr double VersionReglagesCalcul = 2.31;

void TDVCalcul::SaveStream(TStream& Flx)
{
    // LoadStream reads in this same order, base fields first, so a field added or moved here must
    // be added or moved there too. The formula is written as UTF-8 whatever encoding it was read
    // from.
    TObjetDVBase::SaveStream(Flx);
    StreamWriteUtf8Str(Flx, FFormule);
    StreamWriteBool(Flx, FVoirHTML);
    StreamWriteInt32(Flx, FDecimal);
    StreamWriteBool(Flx, FIsShowImage);
}

void TDVCalcul::LoadStream(TStream& Flx)
{
    TObjetDVBase::LoadStream(Flx);
    TLecteurChampsQuestion l(Flx);
    // A record of minor version 107 is read as ANSI and one of 108 as UTF-8.
    if (GetVersionMineur() < MineurUtf8FormuleCalcul)
        l.Ansi(FFormule);
    else
        l.Utf8(FFormule);
    l.Bool(FVoirHTML);
    l.Int32(FDecimal);
    l.Bool(FIsShowImage);
}

TStringList& TDVCalcul::GetInformations()
{
    TStringList& lignes = TObjetDVBase::GetInformations();
    lignes.Add(LigneTypeQuestion(*this, STypeCalcul));
    lignes.Add(QStringLiteral(" %1 : %2").arg(SInfoFormule, FFormule));
    AjouteInformationQuestion(*this, lignes);
    return lignes;
}

QString TDVCalcul::GetTypeObjet() const
{
    return STypeCalcul;
}

TVultarQuestion* TDVCalcul::GetVultarQuestion() const
{
    auto question = std::make_unique<TvultarCalcul>();
    MetTitreVultarLibelle(*this, *question);
    question->SetFormule(FFormule);
    question->SetNbDecimal(FDecimal);
    // The decimals are handed over twice, on the question and in a setting object at index 0;
    // SetVultarQuestion takes them back from a setting of this type.
    auto reglage = std::make_unique<TStxCalcule>();
    reglage->NbDecimal = FDecimal;
    question->AjouteStx(0, std::move(reglage));
    // The mapping steps of the family record what they hand over.
    auto* self = const_cast<TDVCalcul*>(this);
    self->GenereReponsesVultar(question.get());
    self->SetPropertyODVToTVQ(question.get());
    // The question stays owned by the local pointer through the steps above and passes to the
    // caller only here.
    return question.release();
}

bool TDVCalcul::SetVultarQuestion(TVultarQuestion* TVQ)
{
    // The base result is kept and can only be lowered to false, when the question is not a
    // computed one. The formula is then left as it was.
    bool resultat = TObjetDVBase::SetVultarQuestion(TVQ);
    if (auto* calcul = dynamic_cast<TvultarCalcul*>(TVQ))
        FFormule = calcul->Formule();
    else
        resultat = false;
    // At version 2.31 or below, FDecimal keeps its value. Above it, the setting decides, and a
    // question without one gets 2 decimals, not the 0 that Init gives.
    if (GetVersion() > VersionReglagesCalcul) {
        const TStxCalcule* reglage = TVQ ? TVQ->VoirCalcul() : nullptr;
        FDecimal = reglage ? reglage->NbDecimal : 2;
    }
    return resultat;
}

void TDVCalcul::Init(const QString& Fld)
{
    TObjetDVBase::Init(Fld);
    FIsShowImage = false;
    FDecimal = 0;
    FFormule.clear();
    FVoirHTML = false;
    // A new computed question starts hidden in print and in entry as well as on the page, since
    // its value is not typed in.
    FVisibleImpression = false;
    FVisibleSaisie = false;
}

void TDVCalcul::SetPropertiesFromXMLTag(T_TagParser& Tp, int Index)
{
    TObjetDVBase::SetPropertiesFromXMLTag(Tp, Index);
    // A missing or empty attribute keeps the present formula instead of clearing it.
    const QString formule = Tp.GetTag(Index)->GetValeur(QStringLiteral("formula"));
    if (!formule.isEmpty())
        FFormule = formule;
}

void TDVCalcul::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    TObjetDVBase::CopySource(Source, TypeCopie);
    const auto* source = dynamic_cast<const TDVCalcul*>(&Source);
    // A copy limited to notes stops here, as does a source of another class; the base class has
    // already copied its part.
    if (TypeCopie == TTypeCopie::tcAttrNotes || !source)
        return;
    FFormule = source->FFormule;
    FVoirHTML = source->FVoirHTML;
    FDecimal = source->FDecimal;
}

void TDVCalcul::CreePropAppli()
{
    // Nothing is made while the paper-form sets are not registered.
    Propriete().GetPropAppli(QStringLiteral("TPropAppliOMRCalcul"));
}

void TDVCalcul::GetHTML(TObject* Sender, TStringList& TSL, bool)
{
    // Preview shows the label even when FVoirHTML is off, but the token still depends on FVoirHTML
    // alone, so such a preview has a label and no result.
    if (FVoirHTML || IsModApercuQuestion()) {
        TSL.Add(Font ? FormatTextePoliceHTML(*Font, GetTextHTML()) : GetTextHTML());
        TSL.Add(QStringLiteral("<BR>"));
    }
    GetRepresentSaisieHTML(Sender, TSL);
}

int TDVCalcul::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*, bool,
                        int& Index)
{
    // The link to the page is set before anything is written, and the formula check below runs
    // even when the page index is out of range.
    SetTLDVPageHTML(PHtm, IdxPHtm);
    if (PHtm && IdxPHtm >= 0 && IdxPHtm < PHtm->Count())
        GetHTML(Sender, PHtm->GetItem(IdxPHtm)->CorpsHTML, false);
    // A formula data entry will not compute is told to the designer in data
    // entry's words: the page's controls read the question as unanswered.
    if (IDocumentDV* document = DocumentDV()) {
        // The callback tells the check whether a question number used in the formula can be found
        // from this element. An empty answer means the formula is accepted.
        const QString refus = RefusFormuleCalculee(FFormule, [document, this](qint32 n, bool) {
            return document->IndexOfNoVulQuestionRef(n, this) >= 0;
        });
        if (!refus.isEmpty())
            document->SignaleErreurElement(MessageRefusCalcul(FFormule, NoVulQuestion(), refus),
                                           AbsoluteIndex());
    }
    return Index;
}

void TDVCalcul::GetRepresentSaisieHTML(TObject*, TStringList& TSL)
{
    // The hidden field comes before the visibility test, so a computed question that is not shown
    // still has a field whose change handler runs the linked checks.
    const QString liaison = GetJvsAppelVerifLiaison(*this);
    if (!liaison.isEmpty())
        TSL.Add(Format(QStringLiteral("<input type=\"hidden\" name=\"%s\" value=\"\" onchange=\"%s\">"),
                       {NameHTML(), liaison}));
    if (!FVoirHTML)
        return;
    // The page token names questions "#n": only the capital V of the formula
    // is the question prefix there.
    QString formule = FFormule;
    // The replacement works on a copy and is case-sensitive, so FFormule keeps its V and a
    // lower-case v stays. V3+V12 with 2 decimals and no image gives [CALC(#3+#12;2;0)].
    formule.replace(QLatin1Char('V'), QLatin1Char('#'));
    TSL.Add(Format(FIsShowImage ? QStringLiteral("[CALC(%s;%d;1)]") : QStringLiteral("[CALC(%s;%d;0)]"),
                   {formule, FDecimal}));
}
