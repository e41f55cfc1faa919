// Generated pages tried as a respondent would, in Chromium, with real clicks
// and key presses: a refused number gives one alert and the focus back, a
// mandatory question an answer link hid does not block the page, a ranked
// grid keeps one answer per rank, and a formula control asks what data entry
// asks whatever the order of answering.
#include "platform/standardfolders.h"
#include "questionnaire/formulafunctions.h"
#include "questionnaire/questionnaireformules.h"
#include "questionnaire/tarbre32dir.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarquanti.h"
#include "support/scenarioschromium.h"
#include "survey/document/emetteurspages.h"
#include "survey/document/tldvnode.h"
#include "survey/document/tlistpageliaison.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/registreemetteurspages.h"
#include "survey/elements/tdvtheme.h"
#include "survey/model/tcontrolpartypeitem.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tlstcontrolpartype.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvdate.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvquanti.h"
#include "survey/questions/tdvtexte.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

namespace {

class ScenariosChromium : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegistreClassesQuestionsDV();
        EnregistreEmetteursPages();
        StandardFolders::SetRoot(dir.filePath(QStringLiteral("systeme")));
    }
    void TearDown() override
    {
        RetireTousEmetteursPages();
        StandardFolders::Reset();
    }
    TObjetDV* Ajoute(std::unique_ptr<TObjetDV> e) { return doc.GetObjetDV(doc.AddObjetDV(std::move(e))); }
    TDVQuali* Quali(const char* libelle, int n, bool plusieurs)
    {
        auto q = CreateObjetDV<TDVQuali>(&doc, QString::fromUtf8(libelle));
        q->SetPresentation(TTypePresQuali::tqCocheNoPuceGauche);
        q->SetRepQuali(plusieurs ? TTypeRepQuali::tqIllimite : TTypeRepQuali::tqUneSeule);
        q->SetNbReponses(plusieurs ? n : 1);
        for (int i = 1; i <= n + 1; ++i)
            q->AddChild(
                CreateObjetDV<TDVReponse>(&doc, i <= n ? QStringLiteral("Réponse %1").arg(i) : QString()));
        return dynamic_cast<TDVQuali*>(Ajoute(std::move(q)));
    }
    TDVQuanti* Nombre(const char* libelle, double min, double max)
    {
        auto q = CreateObjetDV<TDVQuanti>(&doc, QString::fromUtf8(libelle));
        q->SetMin(min);
        q->SetMax(max);
        return dynamic_cast<TDVQuanti*>(Ajoute(std::move(q)));
    }
    // The page of the document, generated for the survey server; a last
    // element closes it.
    QString Genere()
    {
        Ajoute(CreateObjetDV<TDVTexte>(&doc, QStringLiteral("Fin")));
        doc.Maj();
        const QString fichier = dir.filePath(QStringLiteral("enq.fge"));
        QFile f(fichier);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        doc.SetFichier(fichier);
        doc.SetGenJavaExterieur(false);
        doc.SetJavaScript(true);
        doc.OptionDoc().SetParamExploit(TTypeExploitation::teCGI);
        doc.OptionDoc().ModDravenhol = TTypeModUtilisation::tmuDeploiement;
        // The form goes to the test's loopback server.
        doc.OptionDoc().MailTo = false;
        doc.OptionDoc().AdresseRetour = QStringLiteral("reponses");
        doc.GenereHTML(-1, false);
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("enq.HTM"))));
        return QStringLiteral("enq.HTM");
    }

    QTemporaryDir dir;
    TLDVNode doc;
};

QJsonObject Clic(const QString& selecteur)
{
    return {{QStringLiteral("clic"), selecteur}};
}
QJsonObject Eval(const QString& expression)
{
    return {{QStringLiteral("eval"), expression}};
}

} // namespace

// 5000 typed in a 0-2000 box, then Tab: one alert, and the box has the focus
// again once it is dismissed (the focus given from inside the blur handler
// made the alerts come without end).
TEST_F(ScenariosChromium, OneRefusalGivesOneAlert)
{
    SKIP_SANS_OUTIL("node");
    SKIP_SANS_OUTIL("chromium");
    Nombre("Montant", 0, 2000);
    Nombre("Autre", 0, 10);
    const QString page = Genere();
    const TScenarioChromium s = JoueScenarioChromium(dir.path(), page,
                                                     {Clic(QStringLiteral("input[name=Q1]")),
                                                      QJsonObject{{QStringLiteral("tape"), "5000"}},
                                                      QJsonObject{{QStringLiteral("touche"), "Tab"}},
                                                      Eval(QStringLiteral("document.activeElement.name"))});
    ASSERT_TRUE(s.erreurs.isEmpty()) << s.erreurs.join(u'\n').toStdString();
    ASSERT_EQ(s.etapes.size(), 4);
    EXPECT_TRUE(s.etapes[1].dialogues.isEmpty());
    ASSERT_EQ(s.etapes[2].dialogues.size(), 1) << s.etapes[2].dialogues.join(u'\n').toStdString();
    EXPECT_TRUE(s.etapes[2].dialogues[0].contains(QLatin1String("2000")))
        << s.etapes[2].dialogues[0].toStdString();
    EXPECT_TRUE(s.etapes[3].dialogues.isEmpty());
    EXPECT_EQ(s.etapes[3].resultat.toString(), QStringLiteral("Q1"));
}

// 5000 typed in a 0-2000 box, then straight a click on the send button: the
// blur and the page's check refuse the same value, one alert says so, and
// the page is not posted.
TEST_F(ScenariosChromium, OneRefusalOneAlertOnSend)
{
    SKIP_SANS_OUTIL("node");
    SKIP_SANS_OUTIL("chromium");
    Nombre("Montant", 0, 2000);
    const QString page = Genere();
    const TScenarioChromium s = JoueScenarioChromium(dir.path(), page,
                                                     {Clic(QStringLiteral("input[name=Q1]")),
                                                      QJsonObject{{QStringLiteral("tape"), "5000"}},
                                                      Clic(QStringLiteral("input[name=SENDBTN]"))});
    ASSERT_TRUE(s.erreurs.isEmpty()) << s.erreurs.join(u'\n').toStdString();
    ASSERT_EQ(s.etapes.size(), 3);
    ASSERT_EQ(s.etapes[2].dialogues.size(), 1) << s.etapes[2].dialogues.join(u'\n').toStdString();
    EXPECT_TRUE(s.etapes[2].dialogues[0].contains(QLatin1String("2000")));
    EXPECT_TRUE(s.posts.isEmpty());
}

// A refused number and a refused date, then straight a click on the send
// button, the respondent reading each alert 0.2 s or 3 s before closing it:
// one alert each time (the blur and the page's check refuse the same
// answer; the time counts from the alert's closing), and the page is not
// posted.
class AlerteUnique : public ScenariosChromium, public ::testing::WithParamInterface<std::tuple<bool, int>>
{
};

TEST_P(AlerteUnique, OneAlertPerRefusedAnswerHoweverLongItIsRead)
{
    SKIP_SANS_OUTIL("node");
    SKIP_SANS_OUTIL("chromium");
    const auto [date, lecture] = GetParam(); // lecture in ms
    if (date) {
        auto d = CreateObjetDV<TDVDate>(&doc, QStringLiteral("Naissance"));
        d->SetDateDeb(2);     // 01/01/1900
        d->SetDateFin(47483); // 31/12/2029
        Ajoute(std::move(d));
    } else
        Nombre("Montant", 0, 2000);
    const QString page = Genere();
    const TScenarioChromium s = JoueScenarioChromium(
        dir.path(), page,
        {QJsonObject{{QStringLiteral("lecture"), lecture}}, Clic(QStringLiteral("input[name=Q1]")),
         QJsonObject{{QStringLiteral("tape"), date ? "01/01/1850" : "5000"}},
         Clic(QStringLiteral("input[name=SENDBTN]"))});
    ASSERT_TRUE(s.erreurs.isEmpty()) << s.erreurs.join(u'\n').toStdString();
    ASSERT_EQ(s.etapes.size(), 4);
    ASSERT_EQ(s.etapes[3].dialogues.size(), 1) << s.etapes[3].dialogues.join(u'\n').toStdString();
    EXPECT_TRUE(s.etapes[3].dialogues[0].contains(date ? QLatin1String("2029") : QLatin1String("2000")))
        << s.etapes[3].dialogues[0].toStdString();
    EXPECT_TRUE(s.posts.isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Lectures, AlerteUnique,
                         ::testing::Combine(::testing::Bool(), ::testing::Values(200, 3000)));

// Question 2 is mandatory and hidden when question 1 is answered 1: empty and
// shown it stops the page; hidden it does not, and the form is posted.
TEST_F(ScenariosChromium, HiddenMandatoryQuestionDoesNotBlock)
{
    SKIP_SANS_OUTIL("node");
    SKIP_SANS_OUTIL("chromium");
    Quali("Source", 2, false);
    Nombre("Cachée", 0, 100)->SetIsObligatoire(true);
    TLLiaisonQuest* liens = doc.OptionDoc().ListPageLiaison().Add();
    liens->Nopage = 1;
    TLiaisonQuestItem* lien = liens->Add();
    lien->SetNoPage(1);
    lien->SetIndexSrce(1);
    lien->SetIndexDest(2);
    lien->SrceRepInt = 1;
    lien->SetLiaison(TTypeLiaison::tlCacher);
    const QString page = Genere();
    const QString message = QStringLiteral("Veuillez remplir tous les champs obligatoires.");
    const TScenarioChromium s = JoueScenarioChromium(
        dir.path(), page,
        {Clic(QStringLiteral("input[name=SENDBTN]")), Clic(QStringLiteral("input[name=Q1R1][value='1']")),
         Eval(QStringLiteral(
             "document.getElementById('IdxZone4') ? document.getElementById('IdxZone4').style.display "
             ": 'no zone'")),
         Clic(QStringLiteral("input[name=SENDBTN]"))});
    ASSERT_TRUE(s.erreurs.isEmpty()) << s.erreurs.join(u'\n').toStdString();
    ASSERT_EQ(s.etapes.size(), 4);
    EXPECT_EQ(s.etapes[0].dialogues, QStringList{message});
    EXPECT_EQ(s.etapes[2].resultat.toString(), QStringLiteral("none"));
    EXPECT_TRUE(s.etapes[3].dialogues.isEmpty()) << s.etapes[3].dialogues.join(u'\n').toStdString();
    ASSERT_EQ(s.posts.size(), 1);
    EXPECT_TRUE(
        s.posts[0].toObject().value(QStringLiteral("body")).toString().contains(QLatin1String("Q1R1=1")));
}

// A mandatory question in a theme the respondent folded is still asked: the
// page is not posted, the theme opens again and the reminder is given.
TEST_F(ScenariosChromium, FoldedThemeKeepsItsMandatoryQuestion)
{
    SKIP_SANS_OUTIL("node");
    SKIP_SANS_OUTIL("chromium");
    auto theme = CreateObjetDV<TDVTheme>(&doc, QStringLiteral("Habitudes"));
    theme->UseShowHideTheme = true;
    const int zone = Ajoute(std::move(theme))->AbsoluteIndex();
    Nombre("Obligatoire", 0, 100)->SetIsObligatoire(true);
    const QString page = Genere();
    const QString affichage = QStringLiteral("document.getElementById('IdxTheme%1').style.display").arg(zone);
    const TScenarioChromium s =
        JoueScenarioChromium(dir.path(), page,
                             {Clic(QStringLiteral("span[onclick^=AffichageTheme]")), Eval(affichage),
                              Clic(QStringLiteral("input[name=SENDBTN]")), Eval(affichage)});
    ASSERT_TRUE(s.erreurs.isEmpty()) << s.erreurs.join(u'\n').toStdString();
    ASSERT_EQ(s.etapes.size(), 4);
    EXPECT_EQ(s.etapes[1].resultat.toString(), QStringLiteral("none"));
    EXPECT_EQ(s.etapes[2].dialogues,
              QStringList{QStringLiteral("Veuillez remplir tous les champs obligatoires.")});
    EXPECT_EQ(s.etapes[3].resultat.toString(), QString());
    EXPECT_TRUE(s.posts.isEmpty());
}

// A ranked grid of three answers: each click on a rank takes it from the
// answer that held it, and no other rank is touched.
TEST_F(ScenariosChromium, RanksStayUnique)
{
    SKIP_SANS_OUTIL("node");
    SKIP_SANS_OUTIL("chromium");
    Quali("Classement", 3, true)->SetOrdonnee(true);
    const QString page = Genere();
    auto rang = [](int reponse, int r) {
        return Clic(QStringLiteral("input[name=Q1R%1][value='%1O%2']").arg(reponse).arg(r));
    };
    // Checked ranks of each answer, "-" for none.
    const QString lecture =
        QStringLiteral("[1,2,3].map(function(k){var g=document.getElementsByName('Q1R'+k),r='';"
                       "for(var i=0;i<g.length;i++) if(g[i].checked) r+=(i+1); return r||'-';}).join(',')");
    const TScenarioChromium s = JoueScenarioChromium(
        dir.path(), page,
        {rang(1, 1), rang(2, 1), Eval(lecture), rang(3, 2), rang(1, 2), Eval(lecture), rang(3, 3),
         Eval(lecture), Eval(QStringLiteral("document.body.innerText.indexOf('1O1')"))});
    ASSERT_TRUE(s.erreurs.isEmpty()) << s.erreurs.join(u'\n').toStdString();
    ASSERT_EQ(s.etapes.size(), 9);
    EXPECT_EQ(s.etapes[2].resultat.toString(), QStringLiteral("-,1,-"));
    EXPECT_EQ(s.etapes[5].resultat.toString(), QStringLiteral("2,1,-"));
    EXPECT_EQ(s.etapes[7].resultat.toString(), QStringLiteral("2,1,3"));
    // The codes are values, never shown.
    EXPECT_EQ(s.etapes[8].resultat.toInt(), -1);
    for (const TEtapeScenario& e : s.etapes)
        EXPECT_TRUE(e.dialogues.isEmpty()) << e.dialogues.join(u'\n').toStdString();
}

// A control on Budget raises when Age is under 25 and Budget over 1000, as
// data entry decides for Age 20 and Budget 1500. Typed in either order, the
// question is asked once, at the blur of the second answer or before the
// page is posted; refused, the page is not posted.
TEST_F(ScenariosChromium, FormulaControlWhateverTheOrderOfAnswering)
{
    SKIP_SANS_OUTIL("node");
    SKIP_SANS_OUTIL("chromium");
    const QString formule = QStringLiteral("ET(V1<25;V2>1000)");
    {
        TvultarParam p;
        formules::Numerique(p, 20);
        formules::Numerique(p, 1500);
        p.CreerBuffer();
        TArbre32Dir arbre(&p, FormulaFunctions);
        ASSERT_TRUE(arbre.Teste(formule));
    }
    Nombre("Age", 0, 120);
    TControlParTypeItem* c = Nombre("Budget", 0, 100000)->Controles().Add();
    c->UseFormule = true;
    c->InverseTest = false;
    c->Formule = formule;
    c->Message = QStringLiteral("Budget élevé pour cet âge");
    const QString page = Genere();
    // The second answer is left by the click on the send button.
    auto tape = [](const char* champ, const char* texte, bool tab = true) {
        QJsonArray etapes{Clic(QStringLiteral("input[name=%1]").arg(QLatin1String(champ))),
                          QJsonObject{{QStringLiteral("tape"), QLatin1String(texte)}}};
        if (tab)
            etapes.append(QJsonObject{{QStringLiteral("touche"), "Tab"}});
        return etapes;
    };
    auto joue = [&](QJsonArray etapes, bool annule) {
        if (annule)
            etapes.append(QJsonObject{{QStringLiteral("dialogues"), "annule"}});
        etapes.append(Clic(QStringLiteral("input[name=SENDBTN]")));
        return JoueScenarioChromium(dir.path(), page, etapes);
    };
    QJsonArray ageDabord = tape("Q1", "20");
    for (const auto& e : tape("Q2", "1500", false))
        ageDabord.append(e);
    QJsonArray budgetDabord = tape("Q2", "1500");
    for (const auto& e : tape("Q1", "20", false))
        budgetDabord.append(e);

    for (const QJsonArray& etapes : {ageDabord, budgetDabord}) {
        const TScenarioChromium s = joue(etapes, false);
        ASSERT_TRUE(s.erreurs.isEmpty()) << s.erreurs.join(u'\n').toStdString();
        QStringList dialogues;
        for (const TEtapeScenario& e : s.etapes)
            dialogues += e.dialogues;
        EXPECT_EQ(dialogues, QStringList{c->Message});
        EXPECT_EQ(s.posts.size(), 1);
    }
    // Answered in the order that kept the blur silent, then refused: the
    // page stays.
    const TScenarioChromium s = joue(budgetDabord, true);
    ASSERT_TRUE(s.erreurs.isEmpty()) << s.erreurs.join(u'\n').toStdString();
    ASSERT_FALSE(s.etapes.isEmpty());
    EXPECT_EQ(s.etapes.last().dialogues, QStringList{c->Message});
    EXPECT_TRUE(s.posts.isEmpty());
}

// Typed with real keys: a function of the formula object naming its
// question with a small "v", and a date of 1905 compared with the text it is
// typed as. Both controls ask, as data entry decides on the same answers
// whatever presentation its date question was left in.
TEST_F(ScenariosChromium, ASmallVAndADateOfTheCenturyAskAsDataEntryDoes)
{
    SKIP_SANS_OUTIL("node");
    SKIP_SANS_OUTIL("chromium");
    const QStringList formules = {QStringLiteral("VALINT(v1)+1=13"), QStringLiteral("V2=\"01/01/1905\"")};
    for (qint32 code : {0, 5, 17}) {
        TvultarParam p;
        // Written without decimals, as the page's number is.
        TvultarQuanti& age = formules::Numerique(p, 12);
        age.Decimal = 0;
        age.MajFormat();
        TvultarDate& date = formules::Date(p, QStringLiteral("01/01/1905"));
        date.fMin = 19000101;
        date.regroupe = code;
        p.CreerBuffer();
        for (const QString& f : formules) {
            TArbre32Dir arbre(&p, FormulaFunctions);
            EXPECT_TRUE(arbre.Teste(f)) << f.toStdString() << ", code " << code;
        }
    }
    Nombre("Age", 0, 120);
    auto date = CreateObjetDV<TDVDate>(&doc, QStringLiteral("Naissance"));
    date->SetDateDeb(1);
    date->SetDateFin(80000);
    date->SetFormatDeDate(TTypeFormatDate::tdJJMMAAAA);
    Ajoute(std::move(date));
    TDVQuanti* budget = Nombre("Budget", 0, 100000);
    for (const QString& f : formules) {
        TControlParTypeItem* c = budget->Controles().Add();
        c->UseFormule = true;
        c->InverseTest = false;
        c->Formule = f;
        c->Message = f;
    }
    const QString page = Genere();
    QJsonArray etapes;
    for (const auto& [champ, texte] : {std::pair{"Q1", "12"}, {"Q2", "01/01/1905"}, {"Q3", "5"}}) {
        etapes.append(Clic(QStringLiteral("input[name=%1]").arg(QLatin1String(champ))));
        etapes.append(QJsonObject{{QStringLiteral("tape"), QLatin1String(texte)}});
    }
    etapes.append(Clic(QStringLiteral("input[name=SENDBTN]")));
    const TScenarioChromium s = JoueScenarioChromium(dir.path(), page, etapes);
    ASSERT_TRUE(s.erreurs.isEmpty()) << s.erreurs.join(u'\n').toStdString();
    QStringList dialogues;
    for (const TEtapeScenario& e : s.etapes)
        dialogues += e.dialogues;
    EXPECT_EQ(dialogues, formules);
    EXPECT_EQ(s.posts.size(), 1);
}

// Several answers ticked with real clicks, some unticked and ticked again:
// the page takes them in the order its fields post them, whatever the order
// of the clicks, and the control reading that order asks what data entry
// asks of the answers posted (answer 3 ticked before 1 still comes second).
TEST_F(ScenariosChromium, OrderOfSeveralAnswersIsTheOrderPosted)
{
    SKIP_SANS_OUTIL("node");
    SKIP_SANS_OUTIL("chromium");
    const QString formule = QStringLiteral("RANK(V1;3)=2");
    auto saisie = [&formule](std::initializer_list<quint8> ordre) {
        TvultarParam p;
        formules::Ferme(p, 4, 4, ordre);
        formules::Numerique(p, 5);
        p.CreerBuffer();
        TArbre32Dir arbre(&p, FormulaFunctions);
        return arbre.Teste(formule);
    };

    Quali("Plusieurs", 4, true);
    TControlParTypeItem* c = Nombre("Budget", 0, 100)->Controles().Add();
    c->UseFormule = true;
    c->InverseTest = false;
    c->Formule = formule;
    c->Message = QStringLiteral("Réponse 3 en second");
    const QString page = Genere();
    auto joue = [&](const QStringList& clics) {
        QJsonArray etapes;
        for (const QString& clic : clics)
            etapes.append(Clic(QStringLiteral("input[name=Q1R%1]").arg(clic)));
        etapes.append(Eval(QStringLiteral("FmOrdreChoix(\"Q1\").join(\",\")")));
        etapes.append(Clic(QStringLiteral("input[name=Q2]")));
        etapes.append(QJsonObject{{QStringLiteral("tape"), "5"}});
        etapes.append(Clic(QStringLiteral("input[name=SENDBTN]")));
        return JoueScenarioChromium(dir.path(), page, etapes);
    };
    struct Cas
    {
        QStringList clics;
        const char* ordre;
        std::initializer_list<quint8> postees;
        bool leve;
    };
    const Cas cas[] = {
        {{"3", "1"}, "1,3", {1, 3}, true},
        {{"3", "1", "3", "3"}, "1,3", {1, 3}, true},
        {{"1", "2", "1", "3", "1"}, "1,2,3", {1, 2, 3}, false},
        {{"2", "4", "3", "4"}, "2,3", {2, 3}, true},
        {{"4", "1", "4"}, "1", {1}, false},
        {{"3"}, "3", {3}, false},
    };
    for (const Cas& k : cas) {
        SCOPED_TRACE(k.clics.join(u' ').toStdString());
        const TScenarioChromium s = joue(k.clics);
        ASSERT_TRUE(s.erreurs.isEmpty()) << s.erreurs.join(u'\n').toStdString();
        ASSERT_EQ(s.etapes.size(), k.clics.size() + 4);
        EXPECT_EQ(s.etapes[k.clics.size()].resultat.toString(), QString::fromUtf8(k.ordre));
        QStringList dialogues;
        for (const TEtapeScenario& e : s.etapes)
            dialogues += e.dialogues;
        EXPECT_EQ(dialogues.contains(c->Message), k.leve) << dialogues.join(u'|').toStdString();
        EXPECT_EQ(saisie(k.postees), k.leve);
        // Posted in that order.
        ASSERT_EQ(s.posts.size(), 1);
        QStringList postees;
        for (const QString& l : s.posts[0].toObject().value(QStringLiteral("body")).toString().split(u'\n'))
            if (l.startsWith(QLatin1String("Q1R")))
                postees.append(l.trimmed().section(u'=', 1));
        EXPECT_EQ(postees.join(u','), QString::fromUtf8(k.ordre));
    }
}

// A control compares a closed answer's label with a quoted text, as data
// entry does: it raises for the second answer clicked and a budget typed
// over 1000, not for the first.
TEST_F(ScenariosChromium, ClosedAnswerAgainstAQuotedText)
{
    SKIP_SANS_OUTIL("node");
    SKIP_SANS_OUTIL("chromium");
    const QString formule = QStringLiteral("ET(V1=\"Réponse 2\";V2>1000)");
    for (quint8 code : {quint8(1), quint8(2)}) {
        TvultarParam p;
        TvultarQuali& q = formules::Ferme(p, 1, 2, {code});
        q.FReponses.Clear();
        q.FReponses.Add(QStringLiteral("Réponse 1"));
        q.FReponses.Add(QStringLiteral("Réponse 2"));
        formules::Numerique(p, 1500);
        p.CreerBuffer();
        TArbre32Dir arbre(&p, FormulaFunctions);
        EXPECT_EQ(arbre.Teste(formule), code == 2);
    }
    Quali("Région", 2, false);
    TControlParTypeItem* c = Nombre("Budget", 0, 100000)->Controles().Add();
    c->UseFormule = true;
    c->InverseTest = false;
    c->Formule = formule;
    c->Message = QStringLiteral("Budget élevé pour cette région");
    const QString page = Genere();
    for (int reponse : {1, 2}) {
        SCOPED_TRACE(reponse);
        const TScenarioChromium s = JoueScenarioChromium(
            dir.path(), page,
            {Clic(QStringLiteral("input[name=Q1R1][value='%1']").arg(reponse)),
             Clic(QStringLiteral("input[name=Q2]")), QJsonObject{{QStringLiteral("tape"), "1500"}},
             QJsonObject{{QStringLiteral("touche"), "Tab"}}});
        ASSERT_TRUE(s.erreurs.isEmpty()) << s.erreurs.join(u'\n').toStdString();
        QStringList dialogues;
        for (const TEtapeScenario& e : s.etapes)
            dialogues += e.dialogues;
        EXPECT_EQ(dialogues, reponse == 2 ? QStringList{c->Message} : QStringList{});
    }
}
