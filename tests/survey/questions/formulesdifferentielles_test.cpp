// One formula language, two evaluators: a condition written for an answer
// control is evaluated by the questionnaire's formula tree (what data entry
// decides) and by the control function the generated page holds for it (what
// the respondent's browser decides before the page is posted). Each formula
// is either written into the page, and then both agree on every answer
// vector, or left out of the page and reported to the designer: no
// difference is accepted. The page side runs once, in jsdom, over the whole
// table.
//
// SAISIE_FORMULES_GRAINE and SAISIE_FORMULES_NOMBRE draw another or a larger
// set of formulas; SAISIE_FORMULES_DETAIL lists the ones left out.
#include "platform/standardfolders.h"
#include "questionnaire/formulafunctions.h"
#include "questionnaire/questionnaireformules.h"
#include "questionnaire/tarbre32dir.h"
#include "support/outilsexternes.h"
#include "support/scenarioschromium.h"
#include "survey/document/emetteurspages.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/registreemetteurspages.h"
#include "survey/model/tcontrolpartypeitem.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tdvs_ctrlformules.h"
#include "survey/model/tlstcontrolpartype.h"
#include "survey/questions/registrequestionsdv.h"
#include "survey/questions/tdvquali.h"
#include "survey/questions/tdvquanti.h"
#include "survey/questions/tdvtexte.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <cstring>
#include <optional>
#include <set>

namespace {

// The five answer kinds, as questions 1 to 5 of both sides.
//   V1 number without decimals, V2 number with decimals, V3 closed with one
//   answer (its answer's number), V4 closed with several answers (how many
//   are ticked), V5 text (its length).
struct Vecteur
{
    std::optional<double> v1;
    std::optional<double> v2;
    std::optional<int> v3; // 1-based answer number
    std::set<int> v4;      // 1-based answer numbers ticked
    QString v5;            // empty: unanswered
    // What a respondent types: a decimal comma, every digit the value has.
    static QString Tape(const std::optional<double>& v)
    {
        return v ? QString::number(*v, 'g', 17).replace(u'.', u',') : QString();
    }
};

const std::vector<Vecteur>& Vecteurs()
{
    static const std::vector<Vecteur> v = {
        {5, 2.5, 1, {1, 3}, QStringLiteral("abc")},
        {0, 0, 2, {}, QString()},
        {-3, -0.5, std::nullopt, {2}, QStringLiteral("12")},
        {1500, 1000.25, 4, {1, 2, 3, 4}, QStringLiteral("Bonjour")},
        {std::nullopt, 3, 3, {4}, QStringLiteral("x")},
        {1, std::nullopt, 1, {1}, QStringLiteral("0")},
        {-1, -2.75, 2, {2, 3}, QStringLiteral("hello world")},
        {2147483647, 0.01, 3, {}, QStringLiteral("abcd")},
        {12, 0.33, 4, {1, 2}, QString()},
        {-2147483648.0, 0.1, std::nullopt, {3}, QStringLiteral("-5")},
        {7, -0.0, 1, {1, 4}, QStringLiteral("l'été")},
        {std::nullopt, std::nullopt, std::nullopt, {}, QString()},
        {25, 0.333333333333, 2, {2}, QStringLiteral("a\"b")},
    };
    return v;
}

// The questionnaire of data entry holding one vector's answers.
void RemplitQuestionnaire(TvultarParam& p, const Vecteur& v)
{
    using namespace formules;
    Numerique(p, v.v1);
    Numerique(p, v.v2);
    if (v.v3)
        Ferme(p, 1, 4, {quint8(*v.v3)});
    else
        Ferme(p, 1, 4, {});
    TvultarQuali& multiple = Ferme(p, 4, 4, {});
    if (!v.v4.empty()) {
        int i = 0;
        for (int c : v.v4)
            multiple.rep[size_t(i++)] = quint8(c);
        multiple.LeNbRep = quint8(v.v4.size());
        multiple.SetTypeRep(multiple.LeNbRep);
    }
    Texte(p, v.v5);
    p.CreerBuffer();
}

// Formulas drawn from a fixed seed, so that a failure replays; the shapes of
// what designers write, and of what they mistype.
class Tirage
{
public:
    explicit Tirage(quint32 graine) : FEtat(graine ? graine : 1u) {}
    int Entre(int n) // 0 .. n-1
    {
        FEtat ^= FEtat << 13;
        FEtat ^= FEtat >> 17;
        FEtat ^= FEtat << 5;
        return int(FEtat % quint32(n));
    }
    template <size_t N> QString Parmi(const char* const (&choix)[N])
    {
        return QString::fromUtf8(choix[Entre(int(N))]);
    }
    // A keyword in any case, sometimes with its "@".
    QString Mot(const char* mot)
    {
        QString m = QString::fromLatin1(mot);
        switch (Entre(4)) {
        case 0:
            m = m.toLower();
            break;
        case 1:
            m = m.left(1) + m.mid(1).toLower();
            break;
        default:
            break;
        }
        return Entre(4) == 0 ? u'@' + m : m;
    }

    QString Constante()
    {
        static const char* const constantes[] = {"0",
                                                 "1",
                                                 "2",
                                                 "3",
                                                 "5",
                                                 "10",
                                                 "1000",
                                                 "2,5",
                                                 "0,5",
                                                 "1,25",
                                                 "1500",
                                                 "12",
                                                 "0,01",
                                                 "0,99",
                                                 "0,3",
                                                 "1",
                                                 "0,33",
                                                 "2147483647",
                                                 "2147483648",
                                                 "4294967294",
                                                 "1 000",
                                                 "1 500,25",
                                                 "0",
                                                 "3,14159265358979",
                                                 "0,333333333333",
                                                 "100",
                                                 "25",
                                                 "0,1",
                                                 ",5",
                                                 "7"};
        return Parmi(constantes);
    }
    QString Reference()
    {
        if (Entre(40) == 0) {
            static const char* const fautives[] = {"V9", "V0", "V", "V1a", "W1", "VRAI", "FAUX", "X"};
            return Parmi(fautives);
        }
        const QString r = QStringLiteral("V%1").arg(1 + Entre(5));
        return Entre(10) == 0 ? r.toLower() : r;
    }
    QString Fonction(int profondeur)
    {
        static const char* const listes[] = {"SOMME", "SUM", "MAX", "MIN", "MOYENNE", "MEAN"};
        switch (Entre(5)) {
        case 0: {
            const QString nom = Mot(listes[Entre(int(std::size(listes)))]);
            QStringList elements;
            for (int i = 0, n = 1 + Entre(3); i < n; ++i)
                elements.append(Entre(5) == 0 ? QStringLiteral("V1:V%1").arg(2 + Entre(3)) : Reference());
            return nom + u'(' + elements.join(Entre(4) == 0 ? u',' : u';') + u')';
        }
        case 1:
            return QStringLiteral("ABS(") + Expression(profondeur + 1) + u')';
        case 2:
            return Entre(2) ? QStringLiteral("PI") : QStringLiteral("pi");
        case 3:
            return Mot(Entre(2) ? "REPONDU" : "ANSWERED") + u'(' + Reference() + u')';
        default:
            return Mot(Entre(2) ? "SI" : "IF") + u'(' + Logique(profondeur + 1) + u';' +
                   Expression(profondeur + 1) + u';' + Expression(profondeur + 1) + u')';
        }
    }
    QString Terme(int profondeur)
    {
        switch (Entre(profondeur > 1 ? 4 : 7)) {
        case 0:
        case 1:
            return Reference();
        case 2:
            return Constante();
        case 3:
            return u'-' + Reference();
        case 4:
            return u'(' + Expression(profondeur + 1) + u')';
        case 5:
            return QStringLiteral("-(") + Expression(profondeur + 1) + u')';
        default:
            return Fonction(profondeur);
        }
    }
    QString Expression(int profondeur = 0)
    {
        QString e = Terme(profondeur);
        for (int i = 0, n = Entre(3); i < n; ++i) {
            static const char* const operateurs[] = {"+",  "-",  "*",  "/",   "^",  "--",
                                                     "*-", "+-", "/-", " + ", " * "};
            e += Parmi(operateurs) + Terme(profondeur);
        }
        return e;
    }
    QString Comparaison(int profondeur)
    {
        static const char* const signes[] = {"=", "<>", "<", ">", "<=", ">=", " = ", "=", "<>", "<"};
        static const char* const fautifs[] = {"=<", "=>", "==", "!="};
        const QString op = Entre(30) == 0 ? Parmi(fautifs) : Parmi(signes);
        QString c = Expression(profondeur) + op + (Entre(3) == 0 ? Expression(profondeur) : Constante());
        if (Entre(40) == 0) // a chain
            c += Parmi(signes) + Constante();
        return c;
    }
    QString Logique(int profondeur = 0)
    {
        const int choix = profondeur > 2 ? 0 : Entre(7);
        if (choix <= 2)
            return Comparaison(profondeur);
        if (choix == 5)
            return Mot(Entre(2) ? "NON" : "NOT") + u'(' + Logique(profondeur + 1) + u')';
        if (choix == 6 && Entre(8) == 0) // infix words data entry has not
            return Comparaison(profondeur) + (Entre(2) ? QStringLiteral(" ET ") : QStringLiteral(" OU ")) +
                   Comparaison(profondeur);
        QStringList arguments;
        for (int i = 0, n = 1 + Entre(3); i < n; ++i)
            arguments.append(Entre(50) == 0 ? QString() : Logique(profondeur + 1));
        return Mot(Entre(2) ? (Entre(2) ? "ET" : "AND") : (Entre(2) ? "OU" : "OR")) + u'(' +
               arguments.join(u';') + u')';
    }
    // A formula, sometimes with a parenthesis too many or too few.
    QString Formule()
    {
        QString f = Logique();
        if (Entre(30) == 0) {
            const qsizetype i = f.indexOf(Entre(2) ? u'(' : u')');
            if (i >= 0)
                f.remove(i, 1);
            else
                f += u')';
        }
        return f;
    }

private:
    quint32 FEtat;
};

// The formulas of the table: the ones met as a respondent, then the drawn
// ones.
QStringList TableFormules()
{
    QStringList t = {
        "V1--1>1000", "(V1+V2)>1000", "(V2+V1)<0", "V3=1", "V3<>2", "V3>=3", "V4=2", "V4>1", "V4=0", "V1>0",
        "V1=0", "V1<0", "V2=2,5", "V2>0,25", "V2<-0,5", "V2=-2,75", "V2*-1>0", "V1*-1=3", "V1/-2<0", "-V1>0",
        "-V2<=-2,5", "V1-V2>0", "V1-(V2-V1)>=0", "((V1))=5", "((V1+1)*(V2-1))>0", "(V1+(V2*(V3+1)))>10",
        "V1+V2*2>10", "V1*V2=12,5", "V1/2=2,5", "V1/V2>1", "V2/V1<1", "V1 = 5", "V1 <> 0", "ET(V1>0;V2>0)",
        "ET(V1>=0;V3=1;V4>0)", "OU(V1<0;V2<0)", "OU(V3=4;V4=4)", "NOT(V1=0)", "NOT(ET(V1>0;V2>0))",
        "ET(OU(V1=1;V1=5);NOT(V3=2))", "AND(V1>0;OR(V2>1;V2<-1))", "OU(ET(V1>0;V2>0);ET(V1<0;V2<0))",
        "ET(V1>0)", "SI(V1>0;V1;V2)>2", "SI(V3=1;V1;-V1)<0", "IF(V4>1;V2;0)>=0", "V1+V3+V4>5", "V3*V4>=2",
        "V1--V2<0", "V1+-V2=0", "V2--2,5>0", "V5>3", "V5=0", "V5<>5", "ET(V1>0;VRAI)", "OU(V1<0;FAUX)",
        // What killed every page, or what the page misread.
        "SOMME(V1;V2)>0", "MAX(V1;V2;V3)>3", "MIN(V1:V3)<0", "MOYENNE(V1;V2)=2,5", "@ET(V1>0;V2>0)",
        "@NON(V1=5)", "@NOT(V1=5)", "V1=1 000", "ET()", "()", "V1>0 ET V2>0", "V1=<5", "(V1>0", "V1>0)",
        "V2=1,5,5", "V1^2=25", "V1=>5", "NON(V1=5)", "ABS(V1)>2", "V1=PI", "V=1", "V1a=1", "V9=1", "V1=-1",
        "V1<>-1", "SI(V1>0;1;0)=1", "1=SI(V1>0;1;0)", "V2*100=1", "V2*3=0,99", "V2*3=0,3", "V1+1=2147483648",
        "V1*2=4294967294", "V1/0=0", "0/0=0", "V1/V1=1", "REPONDU(V1)=1", "ANSWERED(V5)=0",
        "ET(REPONDU(V2);V2<1)", "SI(SI(V1>0;1;0)=1;V2;V3)>1", "2^V1>100", "V1^0,5>3", "(-V1)^0,5>1",
        "V1<V2<V3", "V1=-0", "V2=-0", "V2<0"};
    bool ok = false;
    const quint32 graine = quint32(qEnvironmentVariableIntValue("SAISIE_FORMULES_GRAINE", &ok));
    Tirage tirage(ok ? graine : 20261213u);
    const int nombre = qEnvironmentVariableIsSet("SAISIE_FORMULES_NOMBRE")
                           ? qEnvironmentVariableIntValue("SAISIE_FORMULES_NOMBRE")
                           : 640;
    while (t.size() < nombre)
        t.append(tirage.Formule());
    return t;
}

class FormulesDifferentielles : public ::testing::Test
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
    TDVQuali* Quali(const char* libelle, bool plusieurs)
    {
        auto q = CreateObjetDV<TDVQuali>(&doc, QString::fromUtf8(libelle));
        q->SetRepQuali(plusieurs ? TTypeRepQuali::tqIllimite : TTypeRepQuali::tqUneSeule);
        q->SetNbReponses(plusieurs ? 4 : 1);
        for (int i = 1; i <= 5; ++i)
            q->AddChild(
                CreateObjetDV<TDVReponse>(&doc, i <= 4 ? QStringLiteral("Réponse %1").arg(i) : QString()));
        return dynamic_cast<TDVQuali*>(Ajoute(std::move(q)));
    }
    // The document of the five questions, every formula a control of the
    // last number, its page generated; the designer's error report kept.
    QString PageGeneree(const QStringList& formules)
    {
        auto entier = CreateObjetDV<TDVQuanti>(&doc, QStringLiteral("Entier"));
        auto decimal = CreateObjetDV<TDVQuanti>(&doc, QStringLiteral("Décimal"));
        decimal->SetDecimal(2);
        decimal->SetMin(-100000);
        decimal->SetMax(100000);
        entier->SetMin(-100000);
        entier->SetMax(100000);
        Ajoute(std::move(entier));
        TObjetDV* porteur = Ajoute(std::move(decimal));
        Quali("Une seule", false);
        Quali("Plusieurs", true);
        Ajoute(CreateObjetDV<TDVTexte>(&doc, QStringLiteral("Texte")));
        Ajoute(CreateObjetDV<TDVTexte>(&doc, QStringLiteral("Fin")));
        for (const QString& f : formules) {
            TControlParTypeItem* c = porteur->Controles().Add();
            c->UseFormule = true;
            c->InverseTest = false;
            c->Formule = f;
            c->Message = QStringLiteral("leve");
        }
        doc.OnErrorItem = [this](const QString& m, int, TObject*) { erreurs.append(m); };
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
        doc.GenereHTML(-1, false);
        QFile page(dir.filePath(QStringLiteral("enq.HTM")));
        EXPECT_TRUE(page.open(QIODevice::ReadOnly));
        return QString::fromUtf8(page.readAll());
    }

    QTemporaryDir dir;
    TLDVNode doc;
    QStringList erreurs;
};

// What a respondent does to answer one vector, in the page's own fields.
QString ScriptReponses(const Vecteur& v)
{
    QJsonArray coches;
    for (int c : v.v4)
        coches.append(c);
    return QStringLiteral("{v1:%1,v2:%2,v3:%3,v4:%4,v5:%5}")
        .arg(
            QString::fromUtf8(QJsonDocument(QJsonArray{Vecteur::Tape(v.v1)}).toJson(QJsonDocument::Compact)) +
                QStringLiteral("[0]"),
            QString::fromUtf8(QJsonDocument(QJsonArray{Vecteur::Tape(v.v2)}).toJson(QJsonDocument::Compact)) +
                QStringLiteral("[0]"),
            QString::number(v.v3.value_or(0)),
            QString::fromUtf8(QJsonDocument(coches).toJson(QJsonDocument::Compact)),
            QString::fromUtf8(QJsonDocument(QJsonArray{v.v5}).toJson(QJsonDocument::Compact)) +
                QStringLiteral("[0]"));
}

} // namespace

TEST_F(FormulesDifferentielles, DataEntryAndThePageAgree)
{
    const QStringList table = TableFormules();
    const QString html = PageGeneree(table);
    ASSERT_FALSE(html.isEmpty());
    const std::vector<Vecteur>& vecteurs = Vecteurs();
    const int porteur = 1; // absolute index of the element holding the controls

    // Which formulas the page holds, which it left out, and why.
    TDVS_CtrlFormules traducteur(&doc);
    QStringList refusees;
    QMap<QString, int> motifs;
    QJsonArray fonctions;
    for (int j = 0; j < table.size(); ++j) {
        const bool ecrite = !traducteur.Execute(doc.GetObjetDV(porteur), table[j]).isEmpty();
        fonctions.append(ecrite ? QStringLiteral("verif_CtrlRepFormule_%1_%2").arg(porteur).arg(j)
                                : QString());
        if (!ecrite) {
            refusees.append(table[j]);
            ++motifs[traducteur.Refus().section(u' ', 0, 2)];
            if (qEnvironmentVariableIsSet("SAISIE_FORMULES_DETAIL"))
                std::printf("left out: %s -- %s\n", qPrintable(table[j]), qPrintable(traducteur.Refus()));
        }
    }
    // Each refusal told once, with the formula and the reason.
    ASSERT_EQ(erreurs.size(), refusees.size()) << erreurs.join(u'\n').toStdString();
    for (int k = 0; k < refusees.size(); ++k)
        EXPECT_TRUE(erreurs[k].contains(u'"' + refusees[k] + u'"')) << erreurs[k].toStdString();

    // Page side: each control function run as before posting, a confirm
    // asked meaning the control raised.
    QString reponses = QStringLiteral("var Vs=[");
    for (const Vecteur& v : vecteurs)
        reponses += ScriptReponses(v) + u',';
    reponses += QStringLiteral("null];\n");
    const QString evaluation =
        QStringLiteral("var Noms=%1;\n")
            .arg(QString::fromUtf8(QJsonDocument(fonctions).toJson(QJsonDocument::Compact))) +
        reponses + QStringLiteral(R"JS(
(function(){
  var F=document.MRLFLD, sortie=[], leve=false, erreur=null;
  window.confirm=function(){ leve=true; return true; };
  for (var k=0;k<Vs.length-1;k++){
    var v=Vs[k];
    F.Q1.value=v.v1; F.Q2.value=v.v2; F.Q5.value=v.v5;
    var radios=F.Q3R1;
    for (var i=0;i<radios.length;i++) radios[i].checked=(i+1==v.v3);
    for (var i=1;i<=4;i++) if (F["Q4R"+i]) F["Q4R"+i].checked=v.v4.indexOf(i)>=0;
    var ligne="";
    for (var j=0;j<Noms.length;j++){
      if (!Noms[j]) { ligne+="r"; continue; }
      window.CtrlFormulesConfirmes={}; leve=false;
      try { window[Noms[j]](true); ligne+=leve?"1":"0"; }
      catch(e) { ligne+="e"; if (!erreur) erreur=Noms[j]+": "+e.message; }
    }
    sortie.push(ligne);
  }
  if (erreur) sortie.push(erreur);
  return JSON.stringify(sortie);
})()
)JS");

    SKIP_SANS_OUTIL("node");
    // Every script of the page compiles, the refused formulas left out.
    const QString fichier = dir.filePath(QStringLiteral("enq.HTM"));
    EXPECT_EQ(ErreursScriptsPages({fichier}), QString());
    const TResultatDom r = ExecuteDom(html, evaluation);
    ASSERT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    const QJsonArray lignes = QJsonDocument::fromJson(r.result.toUtf8()).array();
    ASSERT_GE(lignes.size(), int(vecteurs.size())) << r.result.toStdString();
    ASSERT_EQ(lignes.size(), int(vecteurs.size())) << lignes.last().toString().toStdString();

    int accords = 0, echecs = 0, refus = 0, levees = 0;
    QStringList fautes;
    for (size_t k = 0; k < vecteurs.size(); ++k) {
        const QString ligne = lignes.at(int(k)).toString();
        ASSERT_EQ(ligne.size(), table.size());
        TvultarParam p;
        RemplitQuestionnaire(p, vecteurs[k]);
        for (int j = 0; j < table.size(); ++j) {
            const QChar page = ligne.at(j);
            if (page == u'r') {
                ++refus;
                continue;
            }
            TArbre32Dir arbre(&p, FormulaFunctions);
            const QChar saisie = arbre.Teste(table[j]) ? u'1' : u'0';
            if (page == saisie) {
                ++accords;
                levees += page == u'1';
                continue;
            }
            ++echecs;
            if (fautes.size() < 40)
                fautes.append(
                    QStringLiteral("vector %1: %2 -> data entry %3, page %4 (%5)")
                        .arg(k)
                        .arg(table[j], saisie, page, traducteur.Execute(doc.GetObjetDV(porteur), table[j])));
        }
    }
    const int total = accords + echecs;
    std::printf("formula evaluations: %d agree, %d fail (of %d); %d formulas of %d left out of the page\n",
                accords, echecs, total, int(refusees.size()), int(table.size()));
    for (auto it = motifs.cbegin(); it != motifs.cend(); ++it)
        std::printf("  left out %4d: %s...\n", it.value(), qPrintable(it.key()));
    // Both outcomes are met, or the comparison proves little.
    EXPECT_GT(levees, accords / 5);
    EXPECT_LT(levees, accords * 4 / 5);
    EXPECT_EQ(refus, int(refusees.size() * vecteurs.size()));
    EXPECT_GE(total, 5000);
    EXPECT_EQ(echecs, 0) << fautes.join(u'\n').toStdString();
    // Refusals must not swallow the table.
    EXPECT_LT(refusees.size() * 2, table.size());

    // The page with all of them loads with no uncaught exception.
    SKIP_SANS_OUTIL("chromium");
    EXPECT_EQ(ErreursChromium(dir.path(), {QStringLiteral("enq.HTM")}), QString());
}

// The formulas of respondents' reports: each either written into the page
// or refused, never copied as it is.
TEST_F(FormulesDifferentielles, EachFormulaWrittenOrRefused)
{
    struct Cas
    {
        const char* formule;
        bool ecrite;
    };
    const Cas cas[] = {
        {"SOMME(V1;V2)>0", true}, {"MAX(V1;V2)>3", true},
        {"@ET(V1>0;V2>0)", true}, {"@NON(V1=5)", true},
        {"V1=1 000", true},       {"V1^2=25", true},
        {"NON(V1=5)", true},      {"ABS(V1)>2", true},
        {"V1=PI", true},          {"et(V1>0;Ou(V2>0;v3=1))", true},
        {"SI(V1>0;1;0)=1", true}, {"MOYENNE(V1:V2)>1", true},
        {"REPONDU(V5)=1", true},  {"V5>3", true},
        {"ET()", false},          {"()", false},
        {"V1>0 ET V2>0", false},  {"V1=<5", false},
        {"(V1>0", false},         {"V1>0)", false},
        {"V2=1,5,5", false},      {"V1=>5", false},
        {"V=1", false},           {"V1a=1", false},
        {"V9=1", false},          {"ET(V1>0;VRAI)", false},
        {"V1<V2<V3", false},      {"V1=\"abc\"", false},
        {"SI(V1>0;1)=1", false},  {"ALEA(5)>1", false},
        {"V1=1e3", false},        {"SOMME(2*V1;V2)>0", false},
    };
    PageGeneree({});
    TDVS_CtrlFormules traducteur(&doc);
    QString script = QStringLiteral("var Val0,Val1,Val2,Val3,Val4,r;\n");
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.formule);
        const QString js = traducteur.Execute(doc.GetObjetDV(1), QString::fromUtf8(c.formule));
        EXPECT_EQ(!js.isEmpty(), c.ecrite) << traducteur.Refus().toStdString();
        EXPECT_EQ(traducteur.Refus().isEmpty(), c.ecrite);
        if (!js.isEmpty())
            script += QStringLiteral("r = %1;\n").arg(js);
    }
    SKIP_SANS_OUTIL("node");
    EXPECT_EQ(ErreurNodeCheck(script), QString());
}
