/*
 * Turns the answer links of a survey into page script, appended line by line to a string list.
 * GenereJvsToutesLiaisons refreshes the link list, then has GenereJvsLiaisons write one function
 * per source question. That function gathers the source's links by destination, takes each link's
 * condition from GetJvsTestLiaison and writes one if/else block per destination. The branches
 * either show and hide the destination's zone or enable and disable its fields, through helpers
 * that share a TCibleLiaison. Since the helpers only append, the order of the calls is the order
 * of the script, and braces opened by one line are closed by a later one.
 */
#include "survey/document/jvsliaisons.h"

#include "base/format.h"
#include "base/webtext.h"
#include "platform/tstringlist.h"
#include "survey/document/icalquelie.h"
#include "survey/document/itableaulie.h"
#include "survey/document/tlctrlquestrep.h"
#include "survey/document/tldvnode.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/document/toptiondoc.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/iquestionquali.h"
#include "survey/model/iquestionquanti.h"
#include "survey/model/operateurs.h"
#include "survey/model/tobjetdv.h"
#include "survey/model/tobjetdvbase.h"
#include "survey/model/tobjinfostructuredv.h"

#include <QList>

namespace {

// A link value compared as a number: the decimal comma read as a point; a
// value that is no number becomes NaN so that the test fails instead of
// turning into another expression.
QString ValeurNumeriqueLiaison(const QString& texte)
{
    // After trimming and replacing the comma, the whole text must parse: " 10,5 " gives 10.5, but
    // "1.000,5" becomes "1.000.5" and so gives NaN.
    QString t = texte.trimmed();
    t.replace(u',', u'.');
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok ? FormatG(v) : QStringLiteral("NaN");
}

// Looks only at the first criterion of the link; no criteria, or an empty list, counts as not
// found.
bool SourceReponseDansCritere(const TLiaisonQuestItem& Link, const QString& reponse)
{
    const TLCtrlQuestRep* criteres = Link.Critere();
    if (!criteres || criteres->Count() == 0)
        return false;
    return criteres->GetItem(0)->SrceReponses.IndexOf(reponse) >= 0;
}

// Layers are recognised by class name. Their conditions get an extra test on lescheck, the field
// passed to the page function, so that the source field concerned must be the one that was passed.
bool DestinationCalque(const TLiaisonQuestItem& Link)
{
    return Link.ObjDVDest() && Link.ObjDVDest()->ClassName() == QLatin1String("TDVDebCalque");
}

} // namespace

// Chooses the script expression from the way the source question stores its answer on the page.
// Each expression first tests that the field exists, so a field absent from the page makes the
// condition fail before its properties are read.
QString GetJvsTestLiaison(const TObjetDV& Question, const TLiaisonQuestItem& Link)
{
    // A null quali means the source is not a choice question; its answer is then compared as a
    // number or a text with SrceRepTxt instead of by answer number.
    const IQuestionQuali* quali = dynamic_cast<const IQuestionQuali*>(&Question);
    const int q = Question.NoVulQuestion();
    const int r = Link.SrceRepInt;
    // An answer already listed in the first criterion makes the whole condition the constant
    // "true", whatever the page fields hold. Choice answers are looked up by their number written
    // as text, so 3 is searched as "3".
    if (SourceReponseDansCritere(Link, quali ? QString::number(r) : Link.SrceRepTxt))
        return QStringLiteral("true");
    const QString op = GetOperateurJvs(static_cast<quint8>(Link.TypeOperation()));
    const bool calque = DestinationCalque(Link);
    if (!quali) {
        const QString z = calque ? Format(QStringLiteral("&& (lescheck==LaForm.Q%d)"), {q}) : QString();
        // Numeric and computed questions are compared without quotes. With question 5, operator
        // text ">" and value "10,5", the last part reads
        // parseFloat(getValeurFlottant(LaForm.Q5))>10.5.
        if (dynamic_cast<const IQuestionQuanti*>(&Question) ||
            Question.ClassName() == QLatin1String("TDVQuanti") ||
            Question.ClassName() == QLatin1String("TDVCalcul"))
            return Format(
                QStringLiteral("(LaForm.Q%d) %s && (parseFloat(getValeurFlottant(LaForm.Q%d))%s%s)"),
                {q, z, q, op, ValeurNumeriqueLiaison(Link.SrceRepTxt)});
        // The value goes between single quotes in the script, so it must be escaped or a quote in
        // the answer would end the string early.
        return Format(QStringLiteral("(LaForm.Q%d) %s && (LaForm.Q%d.value%s'%s')"),
                      {q, z, q, op, EchappeChaineJvs(Link.SrceRepTxt, false)});
    }
    // Image maps, click-to-select answers and picture boxes hold the answer
    // in a hidden field.
    const quint8 presentation = quali->NumeroPresentation();
    const bool champCache = presentation == 8 || presentation == 16 || quali->UseModeleCaseVide();
    // With several answers allowed, each answer has its own field, named by question and answer:
    // answer 2 of question 3 is Q3R2. With a single answer, everything goes through Q3R1, whatever
    // the answer number.
    if (quali->RepQuali() != TTypeRepQuali::tqUneSeule) {
        const QString z = calque ? Format(QStringLiteral("&& (lescheck==LaForm.Q%dR%d)"), {q, r}) : QString();
        if (quali->IsOrdonnee())
            return Format(QStringLiteral("(LaForm.Q%dR%d) %s && (VerifRadioB(LaForm.Q%dR%d))"),
                          {q, r, z, q, r});
        if (!champCache)
            return Format(QStringLiteral("(LaForm.Q%dR%d) %s && (LaForm.Q%dR%d.checked)"), {q, r, z, q, r});
        // The hidden field of an answer holds that answer's own number when chosen, so r appears
        // both in the name and in the value: Q3R2 is compared with "2".
        return Format(QStringLiteral("(LaForm.Q%dR%d) %s && (LaForm.Q%dR%d.value==\"%d\")"),
                      {q, r, z, q, r, r});
    }
    const QString z = calque ? Format(QStringLiteral("&& (lescheck==LaForm.Q%dR1)"), {q}) : QString();
    // A drop-down list gives its answer through the selected option. The test on selectedIndex
    // must come before the option is read, since -1 means that nothing is selected.
    if (presentation == 0)
        return Format(QStringLiteral("(LaForm.Q%dR1) %s && (LaForm.Q%dR1.selectedIndex>-1) && "
                                     "(LaForm.Q%dR1[LaForm.Q%dR1.selectedIndex].value ==\"%d\")"),
                      {q, z, q, q, q, r});
    // Here the single field R1 holds the chosen answer number, so for question 3 and answer 2 the
    // test is LaForm.Q3R1.value=="2".
    if (quali->IsCurseur() || champCache)
        return Format(QStringLiteral("(LaForm.Q%dR1) %s && (LaForm.Q%dR1.value==\"%d\")"), {q, z, q, r});
    // Radio buttons share the name R1 and are reached by index. PositionBoutonRadio receives the
    // zero-based answer, r - 1, and its result is the index written in the script; the layer test
    // must use the same index, which is why zb replaces z here.
    const int b = quali->PositionBoutonRadio(r - 1);
    const QString zb = calque ? Format(QStringLiteral("&& (lescheck==LaForm.Q%dR1[%d])"), {q, b}) : QString();
    return Format(QStringLiteral("(LaForm.Q%dR1) %s && (LaForm.Q%dR1[%d].checked)"), {q, zb, q, b});
}

namespace {

// The links of one source that lead to the same destination. Index is the absolute index used as
// the grouping key; the element and the links are borrowed pointers, not owned.
struct TDestinationLiaison
{
    int Index = -1;
    TObjetDV* Element = nullptr;
    QList<const TLiaisonQuestItem*> Liens;
};

// Finds the absolute index of a link's destination. A resolved element reference comes first;
// without one, IndexDest is already an absolute index unless the link targets a question, in which
// case it is a question number to be looked up from the source. The caller treats a negative
// result as no destination.
int IndexDestinationLiaison(IDocumentDV& Document, TLiaisonQuestItem& Link, const TObjetDV* Source)
{
    if (Link.ObjDVDest())
        return Link.ObjDVDest()->AbsoluteIndex();
    if (!Link.IsQuestDest())
        return Link.IndexDest();
    return Document.IndexOfNoVulQuestionRef(Link.IndexDest(), Source);
}

// Presentation numbers of choice questions that the link script tells
// apart.
constexpr quint8 kPresListeLiaison = 0;
constexpr quint8 kPresImageMapLiaison = 8;
constexpr quint8 kPresSelectHTMLLiaison = 16;

// Presentations 1 to 6, both ends included; 0 is the list and 8 and 16 are the image map and
// click-to-select forms.
bool EstCaseACocherLiaison(quint8 presentation)
{
    return presentation >= 1 && presentation <= 6;
}

// What the lines of one destination depend on.
struct TCibleLiaison
{
    TObjetDV* Element = nullptr;
    const IQuestionQuali* Quali = nullptr;
    int n = 0; // classic number
    int h = 0; // absolute index
    bool Multiple = false;
    quint8 Presentation = 0;
    bool Cadre = false; // the options frame obligatory questions

    bool ImageMap() const { return Quali && Presentation == kPresImageMapLiaison; }
    bool SelectHTML() const { return Quali && Presentation == kPresSelectHTMLLiaison; }
    bool Curseur() const { return Quali && Quali->IsCurseur(); }
    // The answer fields R1 .. R(count - 1): the last child is the empty
    // answer every choice question keeps.
    int NbChamps() const { return Element->Count() - 1; }
};

// Activer and ActiverMultiple produce the same script except for one space after "if".
enum class TCouleurLiaison { Activer, ActiverMultiple, Desactiver };

// Greys or restores the destination's text through document.all; a browser without that collection
// skips the line because its presence is tested first.
QString LigneCouleurLiaison(const TCibleLiaison& d, TCouleurLiaison c)
{
    switch (c) {
    case TCouleurLiaison::Activer:
        return Format(
            QStringLiteral(
                "   if  ((document.all)&&(document.all.idx%d)) document.all.idx%d.style.color =\"\""),
            {d.h, d.h});
    case TCouleurLiaison::ActiverMultiple:
        return Format(
            QStringLiteral(
                "   if ((document.all)&&(document.all.idx%d)) document.all.idx%d.style.color =\"\""),
            {d.h, d.h});
    case TCouleurLiaison::Desactiver:
        break;
    }
    return Format(
        QStringLiteral(
            "   if  ((document.all)&&(document.all.idx%d)) document.all.idx%d.style.color =\"#CCCCCC\""),
        {d.h, d.h});
}

// Writes nothing unless the frame option is set, so callers add it without testing the option
// themselves.
void LigneCadreLiaison(TStringList& L, const TCibleLiaison& d)
{
    if (d.Cadre)
        L.Add(Format(QStringLiteral("   ShowHideCadreOblig(false,FindElement(\"%s\"))"),
                     {d.Element->GetZoneTableIdx()}));
}

QString LigneValeurReponseLiaison(const TCibleLiaison& d, int r)
{
    return Format(QStringLiteral("   LaForm.Q%dR%d.value = \"\""), {d.n, r});
}

QString LigneClearMapLiaison(const TCibleLiaison& d)
{
    return Format(QStringLiteral("   ClearMap(\"ObjMAPQ%d\");"), {d.n});
}

// Fills the "allowed" branch when no link of the destination shows or hides it. It mirrors
// LignesDesactiverLiaison: a property set by one, such as disabled or the background colour, has
// to be reset by the other, or the field would stay grey or locked after the answer changes.
void LignesActiverLiaison(TStringList& L, const TCibleLiaison& d)
{
    const int n = d.n;
    if (!d.Quali) {
        L.Add(Format(QStringLiteral("if (LaForm.Q%d) {"), {n}));
        L.Add(Format(QStringLiteral("   LaForm.Q%d.disabled = false"), {n}));
        L.Add(Format(QStringLiteral("   SetTabQDisabled(LaForm.Q%d,false);"), {n}));
        L.Add(Format(QStringLiteral("   if (LaForm.Q%d.style)"), {n}));
        L.Add(Format(QStringLiteral("      LaForm.Q%d.style.backgroundColor=\"\""), {n}));
        // The element adds its own lines here, inside the existence test on its field; false goes
        // with enabling and true with disabling.
        d.Element->GetTextJvsExtarVerifQn(L, false);
        L.Add(LigneCouleurLiaison(d, TCouleurLiaison::Activer));
        L.Add(QStringLiteral("   }"));
    } else if (d.Multiple) {
        if (d.ImageMap())
            L.Add(LigneClearMapLiaison(d));
        // The bound makes the loop cover R1 to R(NbChamps) inclusive: with four children, three
        // answers and the empty one, it writes R1, R2 and R3.
        for (int r = 1; r < d.NbChamps() + 1; ++r) {
            L.Add(Format(QStringLiteral("if (LaForm.Q%dR%d) {"), {n, r}));
            // These two forms keep the answer in a hidden field, so the field's value is emptied
            // instead of the field being enabled.
            if (d.ImageMap() || d.SelectHTML())
                L.Add(LigneValeurReponseLiaison(d, r));
            else {
                L.Add(Format(QStringLiteral("   EnableQuali(LaForm.Q%dR%d);"), {n, r}));
                L.Add(LigneCouleurLiaison(d, TCouleurLiaison::ActiverMultiple));
            }
            L.Add(QStringLiteral("   }"));
        }
    } else if (d.Presentation == kPresListeLiaison) {
        L.Add(Format(QStringLiteral("if (LaForm.Q%dR1) {"), {n}));
        L.Add(Format(QStringLiteral("   LaForm.Q%dR1.disabled = false"), {n}));
        L.Add(LigneCouleurLiaison(d, TCouleurLiaison::Activer));
        L.Add(Format(QStringLiteral("   if (LaForm.Q%dR1.style)"), {n}));
        L.Add(Format(QStringLiteral("      LaForm.Q%dR1.style.backgroundColor=\"\""), {n}));
        L.Add(QStringLiteral("   }"));
    } else {
        // Radio buttons and the other single-answer forms share the name R1, so one call on it
        // covers the question; a slider also has its image switched on.
        L.Add(LigneCouleurLiaison(d, TCouleurLiaison::Activer));
        L.Add(Format(QStringLiteral("EnableQuali(LaForm.Q%dR1);"), {n}));
        if (d.Curseur())
            L.Add(Format(QStringLiteral("   UtiliserCurseur(LaForm.imgQ%d,true);"), {n}));
    }
}

// Empties the answer of a destination that is about to be hidden. GenereJvsLiaisons writes these
// lines just before the one that sets display to none, so the hidden question does not keep an
// answer the respondent can no longer see.
void LignesViderLiaison(TStringList& L, const TCibleLiaison& d)
{
    const int n = d.n;
    if (!d.Quali) {
        // An element that is not a TObjetDVBase gets no lines here; its zone is still hidden by
        // the caller.
        if (!dynamic_cast<const TObjetDVBase*>(d.Element))
            return;
        L.Add(Format(QStringLiteral("if (LaForm.Q%d) {"), {n}));
        L.Add(Format(QStringLiteral("   LaForm.Q%d.value = \"\""), {n}));
        L.Add(QStringLiteral("   }"));
    } else if (d.Multiple) {
        // Clearing the map and emptying the hidden fields are two separate steps: the first is
        // called on the map object, the second on each answer field.
        if (d.ImageMap()) {
            L.Add(LigneClearMapLiaison(d));
            for (int r = 1; r < d.NbChamps() + 1; ++r) {
                L.Add(Format(QStringLiteral("if (LaForm.Q%dR%d) {"), {n, r}));
                L.Add(LigneValeurReponseLiaison(d, r));
                L.Add(QStringLiteral("   }"));
            }
        } else
            for (int r = 1; r < d.NbChamps() + 1; ++r)
                L.Add(Format(QStringLiteral("   EmptyQuali(LaForm.Q%dR%d);"), {n, r}));
    } else if (d.Presentation == kPresListeLiaison) {
        L.Add(Format(QStringLiteral("if (LaForm.Q%dR1) {"), {n}));
        L.Add(LigneValeurReponseLiaison(d, 1));
        L.Add(QStringLiteral("   }"));
    } else if (d.Curseur()) {
        L.Add(Format(QStringLiteral("if (LaForm.Q%dR1) {"), {n}));
        L.Add(Format(QStringLiteral("Obj = LaForm.imgQ%d;"), {n}));
        L.Add(QStringLiteral("if (Obj) desactiveCurseur(Obj,true)"));
        L.Add(QStringLiteral("init_curseurs()"));
        L.Add(QStringLiteral("   }"));
    } else if (d.ImageMap()) {
        L.Add(Format(QStringLiteral("if (LaForm.Q%dR1) {"), {n}));
        L.Add(LigneValeurReponseLiaison(d, 1));
        L.Add(LigneClearMapLiaison(d));
        L.Add(QStringLiteral("   }"));
    } else
        L.Add(Format(QStringLiteral("   EmptyQuali(LaForm.Q%dR1);"), {n}));
}

// Fills the "not allowed" branch when no link hides the destination: the question stays on the
// page, but its answer is emptied, its fields are locked and its text is greyed.
void LignesDesactiverLiaison(TStringList& L, const TCibleLiaison& d)
{
    const int n = d.n;
    if (!d.Quali) {
        L.Add(Format(QStringLiteral("if (LaForm.Q%d) {"), {n}));
        // The value is emptied as well as the field being disabled, so an answer typed earlier
        // does not reappear when the field is enabled again.
        L.Add(Format(QStringLiteral("   LaForm.Q%d.value = \"\""), {n}));
        L.Add(Format(QStringLiteral("   LaForm.Q%d.disabled = true"), {n}));
        L.Add(Format(QStringLiteral("   SetTabQDisabled(LaForm.Q%d,true);"), {n}));
        L.Add(Format(QStringLiteral("   if (LaForm.Q%d.style)"), {n}));
        L.Add(Format(QStringLiteral("      LaForm.Q%d.style.backgroundColor =\"#CCCCCC\""), {n}));
        d.Element->GetTextJvsExtarVerifQn(L, true);
        L.Add(QStringLiteral("   }"));
        L.Add(LigneCouleurLiaison(d, TCouleurLiaison::Desactiver));
        LigneCadreLiaison(L, d);
    } else if (d.Multiple) {
        if (d.ImageMap())
            L.Add(LigneClearMapLiaison(d));
        for (int r = 1; r < d.NbChamps() + 1; ++r) {
            L.Add(Format(QStringLiteral("if (LaForm.Q%dR%d) {"), {n, r}));
            if (d.ImageMap() || d.SelectHTML())
                L.Add(LigneValeurReponseLiaison(d, r));
            else {
                L.Add(Format(QStringLiteral("   DisableQuali(LaForm.Q%dR%d);"), {n, r}));
                L.Add(LigneCouleurLiaison(d, TCouleurLiaison::Desactiver));
            }
            LigneCadreLiaison(L, d);
            L.Add(QStringLiteral("   }"));
        }
        // Written once after the loop, when the value lines of all the answers are in place, so
        // the page refreshes the selection a single time.
        if (d.SelectHTML())
            L.Add(QStringLiteral("ShowSelectRepQualiClass();"));
    } else if (d.Presentation == kPresListeLiaison) {
        L.Add(Format(QStringLiteral("if (LaForm.Q%dR1) {"), {n}));
        L.Add(LigneValeurReponseLiaison(d, 1));
        L.Add(Format(QStringLiteral("   LaForm.Q%dR1.disabled = true"), {n}));
        L.Add(Format(QStringLiteral("   if (LaForm.Q%dR1.style)"), {n}));
        L.Add(Format(QStringLiteral("      LaForm.Q%dR1.style.backgroundColor=\"#CCCCCC\""), {n}));
        L.Add(QStringLiteral("   }"));
        L.Add(LigneCouleurLiaison(d, TCouleurLiaison::Desactiver));
        LigneCadreLiaison(L, d);
    } else {
        L.Add(LigneCouleurLiaison(d, TCouleurLiaison::Desactiver));
        L.Add(Format(QStringLiteral("   DisableQuali(LaForm.Q%dR1);"), {n}));
        if (d.Curseur())
            L.Add(Format(QStringLiteral("   UtiliserCurseur(LaForm.imgQ%d,false);"), {n}));
        LigneCadreLiaison(L, d);
    }
}

// How the page finds the destination's zone: a table by its own zone, an
// element of a table that is not linked to the table before by its row,
// anything else by its zone.
QString LigneRechercheLiaison(const TObjetDV& D)
{
    if (dynamic_cast<const ITableauLie*>(&D))
        return Format(QStringLiteral("ObjId = document.getElementById(\"%s\");"), {D.GetZoneIdx()});
    // GetObjInfoStructure is called through a non-const reference, hence the casts; nothing is
    // changed here. An element without structure information is treated as lying outside a table.
    TObjetDV* tableau = const_cast<TObjetDV&>(D).GetObjInfoStructure()
                            ? const_cast<TObjetDV&>(D).GetObjInfoStructure()->Tableau()
                            : nullptr;
    const auto* lie = dynamic_cast<const ITableauLie*>(tableau);
    // With a table at index 12 and an element at index 15 the row looked up is line_12_15; when
    // one of these tests fails, the element is found as IdxZone15.
    if (tableau && tableau != &D && lie && !lie->LieAvecLeTabPrec())
        return Format(QStringLiteral("ObjId = document.getElementById('line_%d_%d');"),
                      {tableau->AbsoluteIndex(), D.AbsoluteIndex()});
    return Format(QStringLiteral("ObjId = document.getElementById('IdxZone%d');"), {D.AbsoluteIndex()});
}

// The text starts with " else", so it must directly follow the line that closes "if (ObjId) {". A
// line inserted between the two would break the script. It handles the choice question whose zone
// was not found on the page.
QString LigneQualiVisibleLiaison(const TCibleLiaison& d, const char* fonction)
{
    return Format(QStringLiteral(" else %s(\"%s\",%d,%s)"),
                  {QString::fromLatin1(fonction), d.Element->GetNameHTML(), d.Element->Count() - 2,
                   d.Multiple ? QStringLiteral("true") : QStringLiteral("false")});
}

} // namespace

// Writes the function in three stages: the header, which depends on how the source is presented;
// one if/else block per destination; then the closing lines. An unknown source, or index -1,
// leaves only the blank line already added.
void GenereJvsLiaisons(TStringList& Lines, IDocumentDV& Document, const TLLiaisSrceDest& SrceDest,
                       bool CadreObligatoire)
{
    if (SrceDest.Count() == 0)
        return;
    Lines.Add(QString());
    if (SrceDest.IndexSrce == -1)
        return;
    TObjetDV* S = Document.GetObjetDV(SrceDest.IndexSrce);
    if (!S)
        return;
    // The function name joins the question number and the absolute index: question 3 at index 7
    // gives verif_Q3_7.
    const int N = S->NoVulQuestion();
    const int s = SrceDest.IndexSrce;
    const IQuestionQuali* quali = dynamic_cast<const IQuestionQuali*>(S);
    const quint8 presentationSource = quali ? quali->NumeroPresentation() : 0;
    const bool lignesLaForm =
        quali && EstCaseACocherLiaison(presentationSource) && quali->UseModeleCaseCochee();
    const QString laForm = QStringLiteral("  if (LaForm==undefined) LaForm=document.MRLFLD;");
    // Image maps and click-to-select answers call the function once per
    // answer field: no hidden-field check for them.
    const bool blocHidden = quali && quali->RepQuali() != TTypeRepQuali::tqUneSeule &&
                            presentationSource != kPresImageMapLiaison &&
                            presentationSource != kPresSelectHTMLLiaison;
    // The "if (lehidden) {" opened here stays open around all the destination blocks and is closed
    // after the loop under the same blocHidden test. Both places must keep that test, or the
    // braces no longer match. When lehidden is false, the destinations are left untouched.
    if (blocHidden) {
        Lines.Add(
            Format(QStringLiteral("function verif_Q%d_%d(LaForm, LeArray, lescheck, lehidden) {"), {N, s}));
        Lines.Add(QStringLiteral("  var result=true"));
        Lines.Add(QStringLiteral("  if (lehidden) {"));
        Lines.Add(
            lignesLaForm
                ? laForm
                : QStringLiteral("  if (!(checkmultiple(LeArray, lescheck,lehidden))) { return false; }"));
    } else {
        Lines.Add(Format(QStringLiteral("function verif_Q%d_%d(LaForm,lescheck) {"), {N, s}));
        Lines.Add(QStringLiteral(" var result = true"));
        if (lignesLaForm)
            Lines.Add(laForm);
    }

    QList<TDestinationLiaison> destinations;
    // Links are grouped so that several links to one destination give a single if/else. Separate
    // blocks would undo one another, the last one written winning. Destinations keep the order in
    // which they are first met.
    for (int i = 0; i < SrceDest.Count(); ++i) {
        TLiaisonQuestItem* lien = SrceDest.Items(i)->FItem;
        // Obligatory links take no part in enabling or hiding.
        if (!lien || lien->Liaison() == TTypeLiaison::tlObligatoire)
            continue;
        const int h = IndexDestinationLiaison(Document, *lien, S);
        TObjetDV* D = h >= 0 ? Document.GetObjetDV(h) : nullptr;
        if (!D)
            continue;
        auto it = std::find_if(destinations.begin(), destinations.end(),
                               [h](const TDestinationLiaison& d) { return d.Index == h; });
        if (it == destinations.end()) {
            // Appending can invalidate the iterator, so it is taken again from the end before use.
            destinations.append({h, D, {}});
            it = destinations.end() - 1;
        }
        it->Liens.append(lien);
    }

    for (const TDestinationLiaison& dest : destinations) {
        // a collects conditions that allow the destination, b negated conditions that forbid it,
        // and montrer and cacher the conditions under which its zone is shown or hidden. One true
        // condition in a is enough, while those in b must hold together.
        QStringList a, b, cacher, montrer;
        for (const TLiaisonQuestItem* lien : dest.Liens) {
            const QString c = u'(' + GetJvsTestLiaison(*S, *lien) + u')';
            const QString nonC = QStringLiteral("(!") + c + u')';
            switch (lien->Liaison()) {
            // A link without a type acts like one that allows.
            case TTypeLiaison::tlNone:
            case TTypeLiaison::tlAutoriser:
                a << c;
                break;
            case TTypeLiaison::tlMontrer:
                a << c;
                cacher << nonC;
                montrer << c;
                break;
            // This type only fills b: its condition forbids answering without asking for the zone
            // to be hidden.
            case TTypeLiaison::tlNoReponse:
                b << nonC;
                break;
            // The reverse of tlMontrer: the condition itself hides and its negation shows.
            case TTypeLiaison::tlCacher:
                b << nonC;
                cacher << c;
                montrer << nonC;
                break;
            default:
                break;
            }
        }
        const QString A = a.join(QStringLiteral(" || "));
        const QString B = b.join(QStringLiteral(" && "));
        // With an allowing test x and a hiding test y, A is "(x)", B is "(!(y))" and T is "((x))
        // || ((!(y)))". When only one side has conditions it is used alone.
        const QString T = !A.isEmpty() && !B.isEmpty() ? Format(QStringLiteral("(%s) || (%s)"), {A, B})
                                                       : (A.isEmpty() ? B : A);
        TCibleLiaison d;
        d.Element = dest.Element;
        d.Quali = dynamic_cast<const IQuestionQuali*>(dest.Element);
        d.n = dest.Element->NoVulQuestion();
        d.h = dest.Index;
        d.Multiple = d.Quali && d.Quali->RepQuali() != TTypeRepQuali::tqUneSeule;
        d.Presentation = d.Quali ? d.Quali->NumeroPresentation() : 0;
        d.Cadre = CadreObligatoire;
        const QString recherche = LigneRechercheLiaison(*dest.Element);
        Lines.Add(Format(QStringLiteral("if (%s)"), {T}));
        Lines.Add(QStringLiteral("  {"));
        // As soon as one link shows or hides the destination, the branch works on the zone, and
        // the enabling helper is not used.
        if (!montrer.isEmpty()) {
            Lines.Add(Format(QStringLiteral("    if (%s)"), {montrer.join(QStringLiteral(" || "))}));
            Lines.Add(QStringLiteral("    {"));
            Lines.Add(recherche);
            Lines.Add(QStringLiteral("     if (ObjId) {"));
            Lines.Add(QStringLiteral("       ObjId.style.display=\"\""));
            // A layer adds its own script once its zone is visible; the hiding branch answers with
            // DecrementeAffichage.
            if (auto* calque = dynamic_cast<ICalqueLie*>(dest.Element))
                calque->GenereCodeJavascript(*S, Lines);
            if (d.Curseur())
                Lines.Add(QStringLiteral("init_curseurs()"));
            if (d.SelectHTML())
                Lines.Add(QStringLiteral("ShowSelectRepQualiClass();"));
            Lines.Add(QStringLiteral("     }"));
            if (d.Quali)
                Lines.Add(LigneQualiVisibleLiaison(d, "ShowQuali"));
            Lines.Add(QStringLiteral("    }"));
        } else
            LignesActiverLiaison(Lines, d);
        Lines.Add(QStringLiteral("  }"));
        Lines.Add(QStringLiteral("  else"));
        Lines.Add(QStringLiteral("  {"));
        // Repeats the choice made above for the other branch: hide the zone if a link asks for it,
        // otherwise disable the fields.
        if (!cacher.isEmpty()) {
            Lines.Add(Format(QStringLiteral("    if (%s)"), {cacher.join(QStringLiteral(" || "))}));
            Lines.Add(QStringLiteral("    {"));
            Lines.Add(recherche);
            Lines.Add(QStringLiteral("    if (ObjId) {"));
            // Comes before the hiding line and inside the test on ObjId, so the answer is emptied
            // only when the zone was found.
            LignesViderLiaison(Lines, d);
            Lines.Add(QStringLiteral("       ObjId.style.display='none'"));
            if (d.SelectHTML())
                Lines.Add(QStringLiteral("ShowSelectRepQualiClass();"));
            if (dynamic_cast<ICalqueLie*>(dest.Element))
                Lines.Add(Format(QStringLiteral("    DecrementeAffichage(\"%s\");"),
                                 {dest.Element->GetNomZoneCalque()}));
            Lines.Add(QStringLiteral("     }"));
            if (d.Quali)
                Lines.Add(LigneQualiVisibleLiaison(d, "HideQuali"));
            Lines.Add(QStringLiteral("    }"));
        } else
            LignesDesactiverLiaison(Lines, d);
        Lines.Add(QStringLiteral("  }"));
    }
    if (blocHidden)
        Lines.Add(QStringLiteral("  }"));
    Lines.Add(QStringLiteral(" return result"));
    Lines.Add(QStringLiteral(" }"));
}

// Each source's function is built in its own list and then added to Lines, in the order of
// TSLSrceDest. Without links nothing is written.
void GenereJvsToutesLiaisons(TStringList& Lines, TLDVNode& Document)
{
    TListPageLiaison& liens = Document.OptionDoc().ListPageLiaison();
    if (liens.Count() == 0)
        return;
    // Stored indexes are the truth here: an element reference may be stale
    // after edits made without the refresh walk.
    liens.MajObjetsFromObjLDV();
    // Runs after the references have been refreshed, because the grouping by absolute index needs
    // them up to date.
    liens.AnalyseWithAbsoluteIndex(&Document);
    for (int i = 0; i < liens.TSLSrceDest.Count(); ++i) {
        TStringList lignes;
        GenereJvsLiaisons(lignes, Document, *liens.TSLSrceDest.Items(i),
                          Document.OptionDoc().IsCadreObligatoire);
        Lines.AddStrings(lignes);
    }
}
