// One formula language, two evaluators: a condition written for an answer
// control is evaluated by the questionnaire's formula tree (what data entry
// decides) and, translated, by the script of the generated page (what the
// respondent's browser decides). Both must agree on every answer vector,
// except where the two differ by design, each such case listed below with its
// reason. The page side runs once, in jsdom, over the whole table.
#include "platform/standardfolders.h"
#include "questionnaire/formulafunctions.h"
#include "questionnaire/questionnaireformules.h"
#include "questionnaire/tarbre32dir.h"
#include "support/outilsexternes.h"
#include "survey/document/emetteurspages.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/elements/registreemetteurspages.h"
#include "survey/model/tdvreponse.h"
#include "survey/model/tdvs_ctrlformules.h"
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
//   V1 number without decimals, V2 number with two decimals, V3 closed with
//   one answer (its answer's number), V4 closed with several answers (how
//   many are ticked), V5 text.
struct Vecteur
{
    std::optional<int> v1;
    std::optional<double> v2;
    std::optional<int> v3; // 1-based answer number
    std::set<int> v4;      // 1-based answer numbers ticked
    QString v5;            // empty: unanswered
    bool Repondu(int q) const
    {
        switch (q) {
        case 1:
            return v1.has_value();
        case 2:
            return v2.has_value();
        case 3:
            return v3.has_value();
        case 4:
            return !v4.empty();
        default:
            return !v5.isEmpty();
        }
    }
    // What a respondent types: a decimal comma.
    QString TexteV2() const { return QString::number(*v2, 'g', 12).replace(u'.', u','); }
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
        {2000, 0.25, 3, {}, QStringLiteral("abcd")},
        {12, 10, 4, {1, 2}, QString()},
        {0, 1, std::nullopt, {3}, QStringLiteral("-5")},
        {7, -10, 1, {1, 4}, QStringLiteral("l'été")},
        {-12, 2.5, 2, {2}, QStringLiteral("a\"b")},
    };
    return v;
}

// The questionnaire of data entry holding one vector's answers.
void RemplitQuestionnaire(TvultarParam& p, const Vecteur& v)
{
    using namespace formules;
    Numerique(p, v.v1 ? std::optional<double>(*v.v1) : std::nullopt);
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

// A condition of the table and what it reads.
struct Condition
{
    QString formule;
    QSet<int> lues;      // question numbers it reads
    QSet<int> diviseurs; // questions it divides by
};

// Formulas drawn from a fixed seed, so that a failure replays.
class Tirage
{
public:
    explicit Tirage(quint32 graine) : FEtat(graine) {}
    int Entre(int n) // 0 .. n-1
    {
        FEtat ^= FEtat << 13;
        FEtat ^= FEtat >> 17;
        FEtat ^= FEtat << 5;
        return int(FEtat % quint32(n));
    }

    QString Constante()
    {
        static const char* constantes[] = {"0",  "1",   "2",   "3",    "4",    "5",     "10",   "1000", "-1",
                                           "-3", "2,5", "0,5", "-0,5", "1,25", "-2,75", "1500", "12"};
        return QString::fromLatin1(constantes[Entre(int(std::size(constantes)))]);
    }
    QString Reference(Condition& c, bool texte)
    {
        const int q = 1 + Entre(texte ? 5 : 4);
        c.lues.insert(q);
        return QStringLiteral("V%1").arg(q);
    }
    QString Terme(Condition& c, int profondeur)
    {
        switch (Entre(profondeur > 1 ? 4 : 6)) {
        case 0:
        case 1:
            return Reference(c, Entre(8) == 0);
        case 2:
            return Constante();
        case 3:
            return u'-' + Reference(c, false);
        case 4:
            return u'(' + Expression(c, profondeur + 1) + u')';
        default:
            return QStringLiteral("-(") + Expression(c, profondeur + 1) + u')';
        }
    }
    QString Expression(Condition& c, int profondeur = 0)
    {
        QString e = Terme(c, profondeur);
        const int n = Entre(3);
        for (int i = 0; i < n; ++i) {
            static const char* operateurs[] = {"+", "-", "*", "/", "--", "*-", "+-", "/-"};
            const QString op = QString::fromLatin1(operateurs[Entre(int(std::size(operateurs)))]);
            QString t = Terme(c, profondeur);
            if (op.startsWith(u'/')) {
                // A divisor read from an answer may be 0; a constant never is.
                if (t.startsWith(u'V'))
                    c.diviseurs.insert(t.mid(1).toInt());
                else if (t == u'0' || t == QLatin1String("-0,5") || !t.front().isDigit())
                    t = QStringLiteral("2");
            }
            e += op + t;
        }
        return e;
    }
    QString Comparaison(Condition& c)
    {
        static const char* comparaisons[] = {"=", "<>", "<", ">", "<=", ">="};
        const QString op = QString::fromLatin1(comparaisons[Entre(int(std::size(comparaisons)))]);
        return Expression(c) + op + (Entre(3) == 0 ? Expression(c) : Constante());
    }
    QString Logique(Condition& c, int profondeur = 0)
    {
        const int choix = profondeur > 2 ? 0 : Entre(6);
        if (choix <= 2)
            return Comparaison(c);
        if (choix == 5)
            return QStringLiteral("NOT(") + Logique(c, profondeur + 1) + u')';
        QStringList arguments;
        for (int i = 0, n = 1 + Entre(3); i < n; ++i)
            arguments.append(Logique(c, profondeur + 1));
        return (choix == 3 ? QStringLiteral("ET(") : QStringLiteral("OU(")) + arguments.join(u';') + u')';
    }

private:
    quint32 FEtat;
};

Condition Ecrite(const char* formule, QSet<int> diviseurs = {})
{
    Condition c{QString::fromUtf8(formule), {}, diviseurs};
    for (int q = 1; q <= 5; ++q)
        if (c.formule.contains(QStringLiteral("V%1").arg(q)))
            c.lues.insert(q);
    return c;
}

std::vector<Condition> TableConditions()
{
    std::vector<Condition> t = {
        // The faults met as a respondent: subtracting a negative, a
        // reference after "(", a closed answer, a numeric 0, a decimal comma.
        Ecrite("V1--1>1000"),
        Ecrite("(V1+V2)>1000"),
        Ecrite("(V2+V1)<0"),
        Ecrite("V3=1"),
        Ecrite("V3<>2"),
        Ecrite("V3>=3"),
        Ecrite("V4=2"),
        Ecrite("V4>1"),
        Ecrite("V4=0"),
        Ecrite("V1>0"),
        Ecrite("V1=0"),
        Ecrite("V1<0"),
        Ecrite("V2=2,5"),
        Ecrite("V2>0,25"),
        Ecrite("V2<-0,5"),
        Ecrite("V2=-2,75"),
        Ecrite("V2*-1>0"),
        Ecrite("V1*-1=3"),
        Ecrite("V1/-2<0"),
        Ecrite("-V1>0"),
        Ecrite("-V2<=-2,5"),
        Ecrite("V1-V2>0"),
        Ecrite("V1-(V2-V1)>=0"),
        Ecrite("((V1))=5"),
        Ecrite("((V1+1)*(V2-1))>0"),
        Ecrite("(V1+(V2*(V3+1)))>10"),
        Ecrite("V1+V2*2>10"),
        Ecrite("V1*V2=12,5"),
        Ecrite("V1/2=2,5"),
        Ecrite("V1/V2>1", {2}),
        Ecrite("V2/V1<1", {1}),
        Ecrite("V1 = 5"),
        Ecrite("V1 <> 0"),
        Ecrite("ET(V1>0;V2>0)"),
        Ecrite("ET(V1>=0;V3=1;V4>0)"),
        Ecrite("OU(V1<0;V2<0)"),
        Ecrite("OU(V3=4;V4=4)"),
        Ecrite("NOT(V1=0)"),
        Ecrite("NOT(ET(V1>0;V2>0))"),
        Ecrite("ET(OU(V1=1;V1=5);NOT(V3=2))"),
        Ecrite("AND(V1>0;OR(V2>1;V2<-1))"),
        Ecrite("OU(ET(V1>0;V2>0);ET(V1<0;V2<0))"),
        Ecrite("ET(V1>0)"),
        Ecrite("SI(V1>0;V1;V2)>2"),
        Ecrite("SI(V3=1;V1;-V1)<0"),
        Ecrite("IF(V4>1;V2;0)>=0"),
        Ecrite("V1+V3+V4>5"),
        Ecrite("V3*V4>=2"),
        Ecrite("V1--V2<0"),
        Ecrite("V1+-V2=0"),
        Ecrite("V2--2,5>0"),
        // Designed differences, kept to show they are known.
        Ecrite("V5>3"),
        Ecrite("V5=0"),
        Ecrite("V5<>5"),
        Ecrite("ET(V1>0;VRAI)"),
        Ecrite("OU(V1<0;FAUX)"),
    };
    Tirage tirage(20240115u);
    while (t.size() < 320) {
        Condition c;
        c.formule = tirage.Logique(c);
        t.push_back(c);
    }
    return t;
}

enum class Issue { Accord, Acceptee, Echec };

struct Bilan
{
    int accords = 0, acceptees = 0, echecs = 0;
    QStringList fautes;
    QMap<QString, int> raisons;
};

// Whether data entry compares two sides of the condition as texts: it does
// so when both sides give exactly -1 (the comparisons met inside ET, OU and
// NOT included).
bool CompareDesTextes(TvultarParam& p, QString condition)
{
    condition = condition.trimmed();
    for (const char* prefixe : {"NOT(", "ET(", "OU(", "AND(", "OR("}) {
        if (!condition.startsWith(QLatin1String(prefixe), Qt::CaseInsensitive))
            continue;
        const QString arguments = condition.mid(qsizetype(std::strlen(prefixe))).chopped(1);
        int profondeur = 0;
        qsizetype debut = 0;
        for (qsizetype i = 0; i <= arguments.size(); ++i) {
            const QChar c = i < arguments.size() ? arguments.at(i) : QChar(u';');
            profondeur += c == u'(' ? 1 : c == u')' ? -1 : 0;
            if (c == u';' && profondeur == 0) {
                if (CompareDesTextes(p, arguments.mid(debut, i - debut)))
                    return true;
                debut = i + 1;
            }
        }
        return false;
    }
    const qsizetype op = condition.indexOf(QRegularExpression(QStringLiteral("[<=>]")));
    if (op < 0)
        return false;
    qsizetype droite = op;
    while (droite < condition.size() && QStringView(u"<=>").contains(condition.at(droite)))
        ++droite;
    auto valeur = [&p](const QString& texte) {
        TArbre32Dir arbre(&p, FormulaFunctions);
        arbre.Init(texte.trimmed());
        return double(arbre.Calcule());
    };
    return valeur(condition.left(op)) == -1 && valeur(condition.mid(droite)) == -1;
}

// Why the two may differ on this vector, or nothing when they must agree.
QString RaisonAcceptee(const Condition& c, const Vecteur& v, QChar page, TvultarParam& p)
{
    for (int q : c.lues)
        if (!v.Repondu(q) && page == u'n')
            return QStringLiteral("the page checks a formula only once every answer it reads is given");
    if (c.lues.contains(5))
        return QStringLiteral("data entry reads a text answer as its length, the page as its text");
    for (int q : c.diviseurs)
        if (v.Repondu(q) && ((q == 1 && *v.v1 == 0) || (q == 2 && *v.v2 == 0) || (q == 4 && v.v4.empty())))
            return QStringLiteral(
                "a division by zero is the missing value in data entry, infinite in the page");
    for (const char* mot : {"VRAI", "FAUX", "TRUE", "FALSE"})
        if (c.formule.contains(QLatin1String(mot)))
            return QStringLiteral("VRAI and FAUX are words of the page's formula language only");
    if (c.formule.contains(QLatin1String("SI(")) || c.formule.contains(QLatin1String("IF(")))
        return QStringLiteral(
            "data entry cuts a condition at its first comparison sign, even one inside SI(...)");
    if (CompareDesTextes(p, c.formule))
        return QStringLiteral("data entry compares as texts two sides that both give -1");
    return {};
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
    // The document of the five questions, its page generated.
    QString PageGeneree()
    {
        auto entier = CreateObjetDV<TDVQuanti>(&doc, QStringLiteral("Entier"));
        auto decimal = CreateObjetDV<TDVQuanti>(&doc, QStringLiteral("Décimal"));
        decimal->SetDecimal(2);
        decimal->SetMin(-100000);
        decimal->SetMax(100000);
        entier->SetMin(-100000);
        entier->SetMax(100000);
        Ajoute(std::move(entier));
        Ajoute(std::move(decimal));
        Quali("Une seule", false);
        Quali("Plusieurs", true);
        Ajoute(CreateObjetDV<TDVTexte>(&doc, QStringLiteral("Texte")));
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
        doc.GenereHTML(-1, false);
        QFile page(dir.filePath(QStringLiteral("enq.HTM")));
        EXPECT_TRUE(page.open(QIODevice::ReadOnly));
        return QString::fromUtf8(page.readAll());
    }

    QTemporaryDir dir;
    TLDVNode doc;
};

// What a respondent does to answer one vector, in the page's own fields.
QString ScriptReponses(const Vecteur& v)
{
    QJsonArray coches;
    for (int c : v.v4)
        coches.append(c);
    return QStringLiteral("{v1:%1,v2:%2,v3:%3,v4:%4,v5:%5}")
        .arg(v.v1 ? QStringLiteral("\"%1\"").arg(*v.v1) : QStringLiteral("\"\""),
             v.v2 ? QStringLiteral("\"%1\"").arg(v.TexteV2()) : QStringLiteral("\"\""),
             QString::number(v.v3.value_or(0)),
             QString::fromUtf8(QJsonDocument(coches).toJson(QJsonDocument::Compact)),
             QString::fromUtf8(QJsonDocument(QJsonArray{v.v5}).toJson(QJsonDocument::Compact)) +
                 QStringLiteral("[0]"));
}

} // namespace

TEST_F(FormulesDifferentielles, DataEntryAndThePageAgree)
{
    const QString html = PageGeneree();
    ASSERT_FALSE(html.isEmpty());
    const std::vector<Condition> table = TableConditions();
    const std::vector<Vecteur>& vecteurs = Vecteurs();

    // Page side: each formula as the control function runs it, its reading
    // variables declared, run only when the gate of answered questions opens.
    TDVS_CtrlFormules traducteur(&doc);
    TObjetDV* emetteur = doc.GetObjetDV(0);
    // Each compiled apart: a translation the script cannot read fails its
    // own cases only.
    QJsonArray sources;
    for (const Condition& c : table) {
        const QString js = traducteur.Execute(emetteur, c.formule);
        const TDVS_ValVar& variables = traducteur.Variables();
        QString declarations;
        for (int i = 0; i < variables.Count(); ++i)
            declarations += QStringLiteral("var %1;").arg(variables.GetDeclaration(i));
        sources.append(
            QStringLiteral("%1 if (%2) return (%3)?'1':'0'; return 'n';")
                .arg(declarations, TestReponduJvs(variables), js.isEmpty() ? QStringLiteral("false") : js));
    }
    const QString fonctions =
        QStringLiteral(
            "var Fs=%1.map(function(s){ try { return new Function(s); } catch(e) {"
            " return function(){ if (!window.PremiereErreur) window.PremiereErreur=e.message+' in '+s;"
            " return 'e'; }; } });\nFs.push(null);\n")
            .arg(QString::fromUtf8(QJsonDocument(sources).toJson(QJsonDocument::Compact)));
    QString reponses = QStringLiteral("var Vs=[");
    for (const Vecteur& v : vecteurs)
        reponses += ScriptReponses(v) + u',';
    reponses += QStringLiteral("null];\n");
    const QString evaluation = fonctions + reponses + QStringLiteral(R"JS(
(function(){
  var F=document.MRLFLD, sortie=[];
  function coche(nom, oui){ var o=F[nom]; if (o) o.checked=oui; }
  for (var k=0;k<Vs.length-1;k++){
    var v=Vs[k];
    F.Q1.value=v.v1; F.Q2.value=v.v2; F.Q5.value=v.v5;
    var radios=F.Q3R1;
    for (var i=0;i<radios.length;i++) radios[i].checked=(i+1==v.v3);
    for (var i=1;i<=4;i++) coche("Q4R"+i, v.v4.indexOf(i)>=0);
    var ligne="";
    for (var j=0;j<Fs.length-1;j++){
      try { ligne+=Fs[j](); } catch(e) { ligne+="e"; if (!window.PremiereErreur) window.PremiereErreur=e.message; }
    }
    sortie.push(ligne);
  }
  if (window.PremiereErreur) sortie.push(window.PremiereErreur);
  return JSON.stringify(sortie);
})()
)JS");

    SKIP_SANS_OUTIL("node");
    const TResultatDom r = ExecuteDom(html, evaluation);
    ASSERT_TRUE(r.errors.isEmpty()) << r.errors.join(u'\n').toStdString();
    const QJsonArray lignes = QJsonDocument::fromJson(r.result.toUtf8()).array();
    ASSERT_GE(lignes.size(), int(vecteurs.size())) << r.result.toStdString();

    Bilan bilan;
    for (size_t k = 0; k < vecteurs.size(); ++k) {
        const QString ligne = lignes.at(int(k)).toString();
        ASSERT_EQ(ligne.size(), qsizetype(table.size()));
        TvultarParam p;
        RemplitQuestionnaire(p, vecteurs[k]);
        for (size_t j = 0; j < table.size(); ++j) {
            const Condition& c = table[j];
            TArbre32Dir arbre(&p, FormulaFunctions);
            const QChar saisie = arbre.Teste(c.formule) ? u'1' : u'0';
            const QChar page = ligne.at(qsizetype(j));
            if (page == saisie) {
                ++bilan.accords;
                continue;
            }
            const QString raison = page == u'e' ? QString() : RaisonAcceptee(c, vecteurs[k], page, p);
            if (!raison.isEmpty()) {
                ++bilan.acceptees;
                ++bilan.raisons[raison];
                continue;
            }
            ++bilan.echecs;
            if (bilan.fautes.size() < 40)
                bilan.fautes.append(
                    QStringLiteral("vector %1: %2 -> data entry %3, page %4 (%5)")
                        .arg(k)
                        .arg(c.formule, saisie, page, traducteur.Execute(emetteur, c.formule)));
        }
    }
    const int total = bilan.accords + bilan.acceptees + bilan.echecs;
    std::printf("formula evaluations: %d agree, %d accepted differences, %d fail (of %d)\n", bilan.accords,
                bilan.acceptees, bilan.echecs, total);
    for (auto it = bilan.raisons.cbegin(); it != bilan.raisons.cend(); ++it)
        std::printf("  accepted %4d: %s\n", it.value(), qPrintable(it.key()));
    EXPECT_GE(total, 3000);
    EXPECT_EQ(bilan.echecs, 0) << bilan.fautes.join(u'\n').toStdString()
                               << (lignes.size() > int(vecteurs.size())
                                       ? "\nfirst page error: " + lignes.last().toString().toStdString()
                                       : std::string());
    // The differences by design must not swallow the table.
    EXPECT_GT(bilan.accords, 2 * bilan.acceptees);
}
