/*
 * Keeps the conditions attached to a page and turns the script condition into a JavaScript
 * function for that page. On output, GetHTML2 picks the page and calls GetHTML, which asks GetTest
 * for the comparison and wraps it in a function named by NomFonction. The condition lines are
 * stored, renumbered, copied and read from a tag, but this code writes no output for them. When
 * questions are renumbered, Actualise rewrites the references inside the stored texts. SaveStream
 * and LoadStream must keep the same order of fields.
 */
#include "survey/elements/elementsconditionpage.h"

#include "base/format.h"
#include "base/streamio.h"
#include "base/t_tagparser.h"
#include "base/textfunctions.h"
#include "base/ttag.h"
#include "base/webtext.h"
#include "survey/elements/elementsstream.h"
#include "survey/model/majreferences.h"
#include "survey/model/reresolutionreferences.h"
#include "survey/model/tdvpagehtml.h"
#include "survey/model/tinfoobjetdv.h"
#include "survey/model/tldvpagehtml.h"

#include <QRegularExpression>

namespace {

const QString SConditionJava = QStringLiteral("Formule javascript");
const QString SConditionFormule = QStringLiteral("Formule");
const QString SConditionType = QStringLiteral("Type");
const QString SConditionLignes = QStringLiteral("Condition");
const QString SConditionFinQuestions = QStringLiteral("Fin du questionnaire");
const QString SConditionPageNo = QStringLiteral("Page No");

// Both Actualise methods ask this before they touch their text, so a false answer leaves formulas
// and lines exactly as they were typed.
bool ConditionRenumerote(const TInfoObjetDV& IODV)
{
    return RenumeroteQuestions(IODV);
}

} // namespace

// ---- script condition ----------------------------------------------------------------------------

void TDVConditionJava::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    Formule.clear();
    Operateur = TTypeOperateur::toEgal;
    Valeur.clear();
    AffMessage.clear();
    LeTexte(SConditionJava);
}

QString TDVConditionJava::GetTypeObjet() const
{
    return SConditionJava;
}

// GetTest places this text between the formula and Valeur, so it has to be a JavaScript operator:
// toDifferent gives != and not <>.
QString TDVConditionJava::OperateurString() const
{
    switch (Operateur) {
    case TTypeOperateur::toEgal:
        return QStringLiteral("==");
    case TTypeOperateur::toSuperieur:
        return QStringLiteral(">");
    case TTypeOperateur::toInferieur:
        return QStringLiteral("<");
    case TTypeOperateur::toSuperieurEgal:
        return QStringLiteral(">=");
    case TTypeOperateur::toInferieurEgal:
        return QStringLiteral("<=");
    case TTypeOperateur::toDifferent:
        return QStringLiteral("!=");
    }
    // Reached only when Operateur holds a value outside the six cases; equality is also what
    // LoadStream falls back to.
    return QStringLiteral("==");
}

// The index keeps two conditions written into the same page script from defining the same
// function, as long as their indexes differ.
QString TDVConditionJava::NomFonction() const
{
    return Format(QStringLiteral("TestCondJvs_%d"), {AbsoluteIndex()});
}

// AffMessage is written before Valeur, the reverse of their declaration. LoadStream reads in this
// order; a swap on one side only would exchange the two texts unnoticed, since both are ANSI
// strings.
void TDVConditionJava::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    StreamWriteAnsiStr(Flx, Formule);
    StreamWriteInt32(Flx, static_cast<qint32>(Operateur));
    StreamWriteAnsiStr(Flx, AffMessage);
    StreamWriteAnsiStr(Flx, Valeur);
}

void TDVConditionJava::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    LecteurChamps l(Flx);
    l.Ansi(Formule);
    qint32 operateur = 0;
    // A record that ends before this code leaves Operateur as it was: the zero of the local
    // variable is not applied.
    if (l.Int(operateur))
        // A code the table does not know compares for equality.
        Operateur = operateur >= 0 && operateur <= 5 ? static_cast<TTypeOperateur>(operateur)
                                                     : TTypeOperateur::toEgal;
    l.Ansi(AffMessage);
    l.Ansi(Valeur);
}

TStringList& TDVConditionJava::GetInformations()
{
    TStringList& lignes = TObjetDV::GetInformations();
    lignes.Add(Format(QStringLiteral(" %s : %s"), {SConditionType, SConditionJava}));
    lignes.Add(Format(QStringLiteral(" %s : %s"), {SConditionFormule, Formule}));
    return lignes;
}

void TDVConditionJava::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    // References written with Q are translated into the script but keep
    // their number.
    if (ConditionRenumerote(IODV))
        Formule = MajReferencesPrefixees(Formule, IODV, QStringLiteral("VSvs"));
}

void TDVConditionJava::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    // The base attributes are already copied here, so a source of another class, or a tcAttrNotes
    // copy, still passes those on and leaves the condition itself unchanged.
    const auto* s = dynamic_cast<const TDVConditionJava*>(&Source);
    if (!s || TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    Formule = s->Formule;
    Operateur = s->Operateur;
    Valeur = s->Valeur;
    AffMessage = s->AffMessage;
}

// Scans the formula once and replaces each reference by the numeric value of a form field; other
// characters pass through. Formule Q3+V4 with toSuperieur and Valeur 10 gives
// (Number(LaForm.Q3.value)+Number(LaForm.Q4.value)) > 10, so Q, V and S all lead to a field named
// with Q. Number is needed because form values are strings: 1 and 2 added as they stand would give
// 12.
QString TDVConditionJava::GetTest() const
{
    static const QString lettres = QStringLiteral("QVSqvs");
    QString converti;
    for (int i = 0; i < Formule.size();) {
        const QChar c = Formule.at(i);
        if (lettres.contains(c) && i + 1 < Formule.size() && Formule.at(i + 1).isDigit()) {
            // LitNombreEnPosition counts from 1 while i counts from 0. For Q12 at i = 0 the first
            // digit is at position 2, reading leaves position at 4, and finChiffres becomes 3, the
            // index where the scan goes on.
            int position = i + 2; // 1-based, on the first digit
            const qint32 numero = LitNombreEnPosition(Formule, position);
            const int finChiffres = position - 1; // 0-based, after the digits
            if (numero >= 0)
                converti += Format(QStringLiteral("Number(LaForm.Q%d.value)"), {numero});
            else
                converti += Formule.mid(i, finChiffres - i);
            i = finChiffres;
            continue;
        }
        converti += c;
        ++i;
    }
    if (converti.trimmed().isEmpty())
        return {};
    // The parentheses make the comparison apply to the formula as a whole, whatever operators it
    // contains.
    return Format(QStringLiteral("(%s) %s %s "), {converti, OperateurString(), Valeur});
}

// The test describes the answers to refuse: when it holds, the function shows AffMessage and
// returns false, otherwise it returns true. A blank formula writes no function.
void TDVConditionJava::GetHTML(TObject*, TStringList& TSL, bool)
{
    const QString test = GetTest();
    if (test.trimmed().isEmpty())
        return;
    TSL.Add(QString());
    TSL.Add(Format(QStringLiteral("function %s(LaPage,LaForm)"), {NomFonction()}));
    TSL.Add(QStringLiteral(" {"));
    TSL.Add(QStringLiteral("   var result=true"));
    TSL.Add(Format(QStringLiteral("  if  (%s)"), {test}));
    TSL.Add(QStringLiteral("   {"));
    // A quote or a line end in the message would break the whole script of
    // every page.
    TSL.Add(Format(QStringLiteral("   alert(\"%s\")"), {EchappeChaineJvs(AffMessage, true)}));
    TSL.Add(QStringLiteral("    result=false"));
    TSL.Add(QStringLiteral("   }"));
    TSL.Add(QStringLiteral("  return result"));
    TSL.Add(QStringLiteral(" }"));
    TSL.Add(QString());
}

int TDVConditionJava::GetHTML2(TObject* Sender, TLDVPageHTML* PHtm, int IdxPHtm, TList2Int*, QList<TObject*>*,
                               bool, int& Index)
{
    if (!PHtm)
        return Index;
    PHtm->IsTestCondJvs = true;
    // The function goes into the script list of the page, not its body. An index outside the list
    // writes nothing, and Index comes back unchanged in either case.
    if (IdxPHtm >= 0 && IdxPHtm < PHtm->Count())
        GetHTML(Sender, PHtm->GetItem(IdxPHtm)->Jvs, false);
    return Index;
}

// ---- condition lines -----------------------------------------------------------------------------

TDVConditions::TDVConditions(TObject* AOwner) : TObjetDV(AOwner), FConditions(std::make_unique<TStringList>())
{
}

void TDVConditions::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    LeTexte(SConditionLignes);
    UseCondSautDepage = false;
}

QString TDVConditions::GetTypeObjet() const
{
    return SConditionLignes;
}

void TDVConditions::SaveStream(TStream& Flx)
{
    TObjetDV::SaveStream(Flx);
    EcritListeAnsi(Flx, *FConditions);
    StreamWriteBool(Flx, UseCondSautDepage);
}

void TDVConditions::LoadStream(TStream& Flx)
{
    TObjetDV::LoadStream(Flx);
    // ListeAnsi appends, so without this a second load would add its lines to those of the first.
    FConditions->Clear();
    LecteurChamps l(Flx);
    // The count is bounded by the lines the record holds.
    l.ListeAnsi(*FConditions);
    l.Bool(UseCondSautDepage);
}

TStringList& TDVConditions::GetInformations()
{
    TStringList& lignes = TObjetDV::GetInformations();
    lignes.Add(Format(QStringLiteral("%s : %s"), {SConditionType, SConditionLignes}));
    lignes.Add(ConcateneLignes(FConditions.get(), false));
    return lignes;
}

void TDVConditions::Actualise(TInfoObjetDV& IODV)
{
    TObjetDV::Actualise(IODV);
    // Only the prefix Q is passed, the one the script condition leaves out. The lines are updated
    // as one text, which SetText splits again.
    if (ConditionRenumerote(IODV))
        FConditions->SetText(MajReferencesPrefixees(FConditions->Text(), IODV, QStringLiteral("Q")));
}

void TDVConditions::CopySource(const TObjetDV& Source, TSetTypeCopie TypeCopie)
{
    if (&Source == this)
        return;
    TObjetDV::CopySource(Source, TypeCopie);
    const auto* s = dynamic_cast<const TDVConditions*>(&Source);
    if (!s || TypeCopie == TTypeCopie::tcAttrNotes)
        return;
    // Each element owns its list, so the lines are copied and not the pointer. The self test has
    // to come before this: clearing would otherwise empty the source.
    FConditions->Clear();
    for (int i = 0; i < s->FConditions->Count(); ++i)
        FConditions->Add((*s->FConditions)[i]);
    UseCondSautDepage = s->UseCondSautDepage;
}

void TDVConditions::SetPropertiesFromXMLTag(T_TagParser& Tp, int Index)
{
    TObjetDV::SetPropertiesFromXMLTag(Tp, Index);
    const TTag* tag = Tp.GetTag(Index);
    if (!tag)
        return;
    QString condition = tag->GetValeur(QStringLiteral("cond"));
    // Comparison signs may arrive as entities: Q1&lt;5 is stored as Q1<5. Only these two entities
    // are turned back here, in upper or lower case.
    condition.replace(QStringLiteral("&lt;"), QStringLiteral("<"), Qt::CaseInsensitive);
    condition.replace(QStringLiteral("&gt;"), QStringLiteral(">"), Qt::CaseInsensitive);
    FConditions->SetText(condition);
    // Only the exact text 1 switches this on; a value such as true gives false.
    UseCondSautDepage = tag->GetValeur(QStringLiteral("UsePageBreak")) == QLatin1String("1");
}

// ---- end of questions ----------------------------------------------------------------------------

void TDVFinQuestions::Init(const QString& Fld)
{
    TObjetDV::Init(Fld);
    LeTexte(SConditionFinQuestions);
    FState = TChampsStringState::ssInvisible;
}

QString TDVFinQuestions::GetTypeObjet() const
{
    return SConditionFinQuestions;
}

// On page 4, the title Fin gives "Fin (4)" and an empty title gives "Page No 4".
QString TDVFinQuestions::GetTitle() const
{
    if (Title.isEmpty())
        return Format(QStringLiteral("%s %d"), {SConditionPageNo, NoPage()});
    return Format(QStringLiteral("%s (%d)"), {Title, NoPage()});
}
