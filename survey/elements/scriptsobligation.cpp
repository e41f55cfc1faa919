/*
 * Writes the page functions that judge a page's answers: the script conditions of the document,
 * the limit on checked answers and the compulsory questions. TestCondJvs and verif_Oblig are built
 * alike, starting from a true result and holding one block per page that has something to test,
 * with pages counted from 1. For verif_Oblig, each compulsory link joins a test on its source
 * question to an "unanswered" test on its destination, built from the names of the answer fields.
 */
#include "survey/elements/scriptsobligation.h"

#include "base/format.h"
#include "platform/tclassregistry.h"
#include "platform/tstringlist.h"
#include "survey/document/jvsliaisons.h"
#include "survey/document/tldvnode.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/tdvdebtableau.h"
#include "survey/model/iquestionquali.h"
#include "survey/model/tldvpagehtml.h"
#include "survey/model/tobjetdv.h"

// Conditions at positions 4 and 7 of the document, both on page 2, give one block for LaPage==2
// with result=TestCondJvs_4(LaPage,LaForm) && TestCondJvs_7(LaPage,LaForm). The number is the
// element's position, so the functions called must be written with the same index. The && stops at
// the first false, so later conditions of that page are then not called. A document without
// conditions still gets the function, which returns true.
void GenJvsTestCond(TStringList& Lines, TLDVNode* Document)
{
    if (!Document)
        return;
    Lines.Add(QStringLiteral("function TestCondJvs(LaPage, LaForm){"));
    Lines.Add(QStringLiteral(" var result=true"));
    int page = 1;
    // No page has this number, so the first condition met opens a block.
    int pageBloc = -1;
    QStringList appels;
    // Does nothing while no call is waiting, which makes it harmless before the first block and at
    // the end of a document without conditions.
    auto fermeBloc = [&] {
        if (appels.isEmpty())
            return;
        Lines.Add(QStringLiteral("  result=") + appels.join(QStringLiteral(" && ")) + u';');
        Lines.Add(QStringLiteral(" }"));
        appels.clear();
    };
    for (int i = 0; i < Document->Count(); ++i) {
        const TObjetDV* element = Document->GetObjetDV(i);
        if (!element)
            continue;
        if (InheritsFrom(element, QStringLiteral("TDVSautDePage"))) {
            ++page;
            continue;
        }
        if (!InheritsFrom(element, QStringLiteral("TDVConditionJava")))
            continue;
        // The block opens at a page's first condition, not at the page break, so pages without
        // conditions write nothing.
        if (page != pageBloc) {
            fermeBloc();
            Lines.Add(Format(QStringLiteral(" if (LaPage==%d) {"), {page}));
            pageBloc = page;
        }
        appels.append(Format(QStringLiteral("TestCondJvs_%d(LaPage,LaForm)"), {i}));
    }
    // The last block has no later condition to close it.
    fermeBloc();
    Lines.Add(QStringLiteral(" return result"));
    Lines.Add(QStringLiteral("}"));
}

// checkmultiple counts the checked answers against the number in lehidden; a missing, unreadable
// or zero number means no limit. With a limit of 2, the third check raises the alert, is undone
// and returns false, so checkResponses skips its all/none handling. Otherwise ObjTous checks
// everything except ObjAucun, ObjAucun clears everything except itself, and any other answer
// clears ObjAucun. With ImageChecked the whole work goes to SelectRepQuali.
void GenJvsCheckResponses(TStringList& Lines, const TLDVPageHTML& Pages)
{
    static const char* const kCheckResponses[] = {
        "function checkResponses(LeArray, lescheck,lehidden, ObjTous, ObjAucun, ImageChecked, ImageDisabled){",
        " if (ImageChecked){",
        "  SelectRepQuali(LeArray, lescheck, lehidden, true, ImageChecked, ImageDisabled, ObjTous, ObjAucun);",
        "  return true;",
        " }",
        " if (checkmultiple(LeArray, lescheck,lehidden) && lescheck.checked){",
        "  var i;",
        "  if (ObjTous && lescheck==ObjTous){",
        "   for (i=0;i<LeArray.length;i++) LeArray[i].checked=(LeArray[i]!=ObjAucun);",
        "  }else if (ObjAucun && lescheck==ObjAucun){",
        "   for (i=0;i<LeArray.length;i++) LeArray[i].checked=(LeArray[i]==ObjAucun);",
        "  }else if (ObjAucun)",
        "   ObjAucun.checked=false;",
        " }",
        " return true;",
        "}",
        "function checkmultiple(LeArray, lescheck,lehidden){",
        " var Max=lehidden?parseInt(lehidden.value,10):0;",
        " if (isNaN(Max)) Max=0;",
    };
    for (const char* l : kCheckResponses)
        Lines.Add(QString::fromUtf8(l));
    // This call belongs inside checkmultiple, between the reading of Max and the count, which is
    // why the text is held in two arrays.
    if (Pages.UseAfficheScore())
        Lines.Add(QStringLiteral(" getScoreQuest(LeArray, lescheck);"));
    static const char* const kFin[] = {
        " var Nb=0;",
        " for (var i=0;i<LeArray.length;i++){",
        "  if (LeArray[i].checked) Nb++;",
        "  if (Max>0 && Nb>Max){",
        "   alert(CST_Mess_010+\" \"+Max+\" . \");",
        "   lescheck.checked=false;",
        "   return false;",
        "  }",
        " }",
        " return true;",
        "}",
    };
    for (const char* l : kFin)
        Lines.Add(QString::fromUtf8(l));
}

// ("Q5", 2) with Nu gives new Array(LaForm.Q5R1,LaForm.Q5R2), or document.MRLFLD. as prefix with
// Formulaire, which is read only in that case. Nu wins over Guillemets, which gives the quoted
// names; with neither, each field is looked up through FindElement. N at 0 gives an empty array.
QString GenJvsTableauReponses(const QString& Nom, int N, bool Nu, bool Formulaire, bool Guillemets)
{
    QStringList items;
    for (int i = 1; i <= N; ++i) {
        const QString champ = Format(QStringLiteral("%sR%d"), {Nom, i});
        if (Nu)
            items.append((Formulaire ? QStringLiteral("document.MRLFLD.") : QStringLiteral("LaForm.")) + champ);
        else if (Guillemets)
            items.append(u'\'' + champ + u'\'');
        else
            items.append(QStringLiteral("FindElement('") + champ + QStringLiteral("')"));
    }
    return QStringLiteral("new Array(") + items.join(u',') + u')';
}

// Returns a JavaScript expression that is true when the question is unanswered, hence the negation
// around verifQuestions. It uses LaForm and ZoneTest, so it is only valid inside a function that
// has both.
QString GetJvsQuestionNonRepondue(const TObjetDV& Question)
{
    const int n = Question.NoVulQuestion();
    const QString z = Question.GetNomZoneObligatoire();
    // Layer zones arrive with the layer elements; until then no question is
    // inside one.
    const QString nomZone = QStringLiteral("null");
    const QString cadre = GetJvsIsCadreObligatoire(&Question);
    QString test;
    if (const auto* quali = dynamic_cast<const IQuestionQuali*>(&Question)) {
        const QString m = quali->JvsMinReponse();
        // Every answer's field: a limit bounds how many are given, not which.
        const QString tableau = GenJvsTableauReponses(QStringLiteral("Q%1").arg(n),
                                                      quali->NbReponsesReelles(), true, false, false);
        // A single-answer question passes its R1 field alone. Several answers pass the whole array
        // with the minimum m, and an ordered question adds true and its number of answers.
        if (quali->RepQuali() == TTypeRepQuali::tqUneSeule)
            test = Format(QStringLiteral("!(verifQuestions (LaForm.Q%dR1,'%s',false,null,%s,%s))"),
                          {n, z, nomZone, cadre});
        else if (quali->IsOrdonnee())
            test = Format(QStringLiteral("!(verifQuestions (%s,'%s',true,%d,%s,%s,%s))"),
                          {tableau, z, quali->NbReponsesQuali(), nomZone, cadre, m});
        else
            test = Format(QStringLiteral("!(verifQuestions (%s,'%s',false,null,%s,%s,%s))"),
                          {tableau, z, nomZone, cadre, m});
    } else
        test = Format(QStringLiteral("!(verifQuestions (LaForm.Q%d,'%s',false,null,%s,%s,%s))"),
                      {n, z, nomZone, cadre, QStringLiteral("null")});
    // A question in layer "C1" is tested when ZoneTest is empty or "C1", and skipped for "C2".
    // Outside any layer it is tested only when ZoneTest is empty.
    const QString calque = Question.GetNomZoneCalque();
    if (!calque.isEmpty())
        return Format(QStringLiteral("((!(ZoneTest) || (ZoneTest && ZoneTest==\"%s\")) && (%s))"), {calque, test});
    return Format(QStringLiteral("(!(ZoneTest) && (%s))"), {test});
}

// The two lines form one if statement without braces, so they must stay next to each other and in
// this order.
QStringList GetJvsLiaisonObligatoire(TLDVNode& Document, TLiaisonQuestItem& Lien)
{
    if (Lien.Liaison() != TTypeLiaison::tlObligatoire)
        return {};
    // Both ends are looked up on the link's own page; if either is not found there, the link gives
    // no lines.
    const int source = Document.IndexOfNoVulQuestionPage(Lien.IndexSrce(), Lien.NoPage());
    const int destination = Document.IndexOfNoVulQuestionPage(Lien.IndexDest(), Lien.NoPage());
    const TObjetDV* src = source >= 0 ? Document.GetObjetDV(source) : nullptr;
    const TObjetDV* dest = destination >= 0 ? Document.GetObjetDV(destination) : nullptr;
    if (!src || !dest)
        return {};
    return {Format(QStringLiteral("if ((%s) && (%s)) "), {GetJvsTestLiaison(*src, Lien), GetJvsQuestionNonRepondue(*dest)}),
            QStringLiteral("  result=false ;")};
}

void GenJvsVerifOblig(TStringList& Lines, TLDVNode& Document)
{
    Lines.Add(QStringLiteral("function verif_Oblig(LaPage,LaForm,ZoneTest){"));
    Lines.Add(QStringLiteral(" var result=true"));
    TListPageLiaison& liens = Document.OptionDoc().ListPageLiaison();
    if (liens.Count() > 0) {
        const int pages = Document.GetPageCount();
        for (int p = 1; p <= pages; ++p) {
            TLLiaisonQuest* liste = liens.GetItemPage(p);
            if (!liste)
                continue;
            QStringList lignes;
            // Blank lines are dropped so that an empty list really means the page has nothing to
            // check.
            for (int i = 0; i < liste->Count(); ++i)
                for (const QString& l : GetJvsLiaisonObligatoire(Document, *liste->Items(i)))
                    if (!l.trimmed().isEmpty())
                        lignes.append(l);
            // Tables add their lines to the same list before the emptiness test, so a page with
            // table rules alone still gets its block.
            TDVDebTableau::GenJvsVerifTabObligPage(Document, *liste, lignes);
            if (lignes.isEmpty())
                continue;
            Lines.Add(Format(QStringLiteral(" if (LaPage==%d)"), {p}));
            Lines.Add(QStringLiteral(" {"));
            for (const QString& l : lignes)
                Lines.Add(l);
            Lines.Add(QStringLiteral(" }"));
        }
    }
    Lines.Add(QStringLiteral(" return result"));
    Lines.Add(QStringLiteral("}"));
}
