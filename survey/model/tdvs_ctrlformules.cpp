#include "survey/model/tdvs_ctrlformules.h"

#include "base/format.h"
#include "base/numberfunctions.h"
#include "base/streamio.h"
#include "base/textfunctions.h"
#include "platform/exception.h"
#include "platform/regionalsettings.h"
#include "platform/tclassregistry.h"
#include "platform/tdatetime.h"
#include "questionnaire/formesbibliotheque.h"
#include "questionnaire/formulafunctions.h"
#include "questionnaire/tarbre.h"
#include "questionnaire/texteformule.h"
#include "questionnaire/tlectureformule.h"
#include "questionnaire/tvultarcalcul.h"
#include "questionnaire/tvultardate.h"
#include "questionnaire/tvultarformule.h"
#include "questionnaire/tvultarheure.h"
#include "questionnaire/tvultarquali.h"
#include "questionnaire/tvultarquanti.h"
#include "questionnaire/tvultartexte.h"
#include "questionnaire/valeurmanquante.h"
#include "survey/model/idocumentdv.h"
#include "survey/model/iquestionquali.h"
#include "survey/model/tdvs_textedate.h"
#include "survey/model/tobjetdv.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {

// Data entry's bound on the levels of a formula's tree, counted the same
// way: one per condition, operator and function argument read.
constexpr int TramesMaxCtrlFormules = TramesFormuleMax;
// No questionnaire has this many questions in one list.
constexpr int ElementsMaxListeCtrlFormules = 1000;

struct RefusCtrlFormules
{
    QString raison;
};

// Whether the "(" at `ouvrante` closes on the last character of the text.
bool FermeeALaFin(const QString& s, qsizetype ouvrante)
{
    return FermetureFormule(s, ouvrante) == s.size() - 1;
}

bool ContientComparaison(const QString& s)
{
    QString g, signe, d;
    CoupeComparaison(s, g, signe, d);
    return !signe.isEmpty();
}

QString NombreJvs(double v)
{
    return QString::number(v, 'g', 17);
}

bool EstConditionnelleCtrlFormules(QChar c)
{
    return c.unicode() >= 0xE000 && c.unicode() < 0xF000;
}

// A text as a script string literal, safe inside a script block.
QString ChaineJvsCtrlFormules(const QString& t)
{
    QString r = QStringLiteral("\"");
    for (QChar c : t) {
        switch (c.unicode()) {
        case u'\\':
            r += QStringLiteral("\\\\");
            break;
        case u'"':
            r += QStringLiteral("\\\"");
            break;
        case u'<':
            r += QStringLiteral("\\x3C");
            break;
        default:
            if (c.unicode() < 0x20 || c.unicode() == 0x2028 || c.unicode() == 0x2029 || c.isSurrogate())
                r += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                r += c;
        }
    }
    return r + u'"';
}

// The run of digits at the start of the text; 0 without one.
qint32 ChiffresCtrlFormules(const QString& t)
{
    qsizetype fin = 0;
    while (fin < t.size() && t[fin].unicode() >= u'0' && t[fin].unicode() <= u'9')
        ++fin;
    bool ok = false;
    const qint32 n = t.left(fin).toInt(&ok);
    return ok ? n : 0;
}

// A bound or a score for the page, infinities included.
QString NombreBorneCtrlFormules(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NaN");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    return QString::number(v, 'g', 17);
}

bool EntierCtrlFormules(const QString& texte, qint32& valeur)
{
    return EstEntier(texte) && ::LitEntier(texte, valeur);
}

// The start of a reading that gives `Hors` for a question out of the
// respondent's route: shown under a display condition that its field
// TESTQ<n> says is not met, the page then hiding its zone and taking its
// fields away. Empty for a question shown without condition.
QString RouteCtrlFormules(const TObjetDV* element, const QString& Hors)
{
    if (!element->AffichageConditionnel())
        return QString();
    return QStringLiteral("FmHorsRoute(%1,%2)?%3:")
        .arg(element->NoVulQuestion())
        .arg(ChaineJvsCtrlFormules(element->GetZoneIdx()), Hors);
}

} // namespace

TDVS_CtrlFormules::TDVS_CtrlFormules(IDocumentDV* aLNode) : FLNode(aLNode) {}

void TDVS_CtrlFormules::Refuse(const QString& Raison)
{
    throw RefusCtrlFormules{Raison};
}

QString TDVS_CtrlFormules::Execute(TObjetDV* aSender, const QString& Formule)
{
    FSender = aSender;
    FVariables.Clear();
    FTestees.Clear();
    FConditionnelles.clear();
    FProfondeur = 0;
    FRefus.clear();
    try {
        // What data entry refuses to read, with its words: its bounds and
        // the slips it would otherwise read as a value nobody meant.
        const TQuestionExiste existe = [this](qint32 n, bool) {
            return FLNode && FLNode->IndexOfNoVulQuestionRef(n, FSender) >= 0;
        };
        if (const QString refus = RefusLecture(Formule, true, existe); !refus.isEmpty())
            Refuse(refus);
        for (QChar c : Formule)
            if (EstConditionnelleCtrlFormules(c))
                Refuse(QStringLiteral("caractère réservé"));
        return Condition(Formule);
    } catch (const RefusCtrlFormules& r) {
        FRefus = r.raison;
    }
    FVariables.Clear();
    FTestees.Clear();
    return {};
}

void TDVS_CtrlFormules::Entre()
{
    if (++FProfondeur > TramesMaxCtrlFormules)
        Refuse(MessageFormuleTropImbriquee());
}

// As data entry tests a condition: NON, ET and OU at the start of the text,
// otherwise one comparison cut at its first sign outside parentheses.
QString TDVS_CtrlFormules::Condition(const QString& Texte)
{
    Entre();
    const QString s = NormaliseFormule(Texte);
    if (s.isEmpty())
        Refuse(QStringLiteral("condition vide"));
    const QString u = MajusculeSansAccent(s);
    struct Logique
    {
        QLatin1String mot;
        int genre; // 0 not, 1 and, 2 or
    };
    static const Logique logiques[] = {
        {QLatin1String("@NON("), 0}, {QLatin1String("NON("), 0}, {QLatin1String("@NOT("), 0},
        {QLatin1String("NOT("), 0},  {QLatin1String("@ET("), 1}, {QLatin1String("ET("), 1},
        {QLatin1String("@AND("), 1}, {QLatin1String("AND("), 1}, {QLatin1String("@OU("), 2},
        {QLatin1String("OU("), 2},   {QLatin1String("@OR("), 2}, {QLatin1String("OR("), 2}};
    for (const Logique& l : logiques) {
        if (!u.startsWith(l.mot))
            continue;
        const qsizetype ouvrante = l.mot.size() - 1;
        if (!FermeeALaFin(s, ouvrante))
            Refuse(QStringLiteral("texte après « %1...) »").arg(s.left(ouvrante)));
        const QString interieur = s.mid(ouvrante + 1, s.size() - ouvrante - 2);
        QString js;
        if (l.genre == 0)
            js = QStringLiteral("!(") + Condition(interieur) + u')';
        else {
            QStringList termes;
            for (const QString& argument : CoupeArgumentsFormule(interieur)) {
                if (TrimCtl(argument).isEmpty())
                    Refuse(QStringLiteral("argument vide dans « %1 »").arg(s.left(ouvrante)));
                termes.append(Condition(argument));
            }
            js = u'(' + termes.join(l.genre == 1 ? QStringLiteral(" && ") : QStringLiteral(" || ")) + u')';
        }
        --FProfondeur;
        return js;
    }

    QString gauche, signe, droite;
    CoupeComparaison(s, gauche, signe, droite);
    if (TrimCtl(gauche).isEmpty())
        Refuse(QStringLiteral("comparaison sans membre gauche"));
    QString js;
    if (signe.isEmpty())
        js = QStringLiteral("FmCmp(\"=\",%1,1)").arg(Expression(gauche));
    else {
        static const QStringList signes = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
                                           QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">=")};
        if (!signes.contains(signe))
            Refuse(QStringLiteral("opérateur de comparaison « %1 » inconnu").arg(signe));
        if (ContientComparaison(droite))
            Refuse(QStringLiteral("comparaisons enchaînées"));
        const QString d = droite.isEmpty() ? QStringLiteral("1") : droite;
        // Data entry compares texts when a side is a quoted literal.
        const bool texte = EstLitteralFormule(NormaliseFormule(TrimCtl(gauche))) ||
                           EstLitteralFormule(NormaliseFormule(TrimCtl(d)));
        if (texte)
            js = QStringLiteral("FmCmpTexte(\"%1\",%2,%3)").arg(signe, TexteCompare(gauche), TexteCompare(d));
        else
            js = QStringLiteral("FmCmp(\"%1\",%2,%3)").arg(signe, Expression(gauche), Expression(d));
    }
    --FProfondeur;
    return js;
}

// A side of a comparison of texts, as data entry reads it: the literal, or
// the answer of a question as the text data entry writes it, whatever the
// question's kind (data entry refuses any other side).
QString TDVS_CtrlFormules::TexteCompare(const QString& Texte)
{
    const QString s = NormaliseFormule(SupprimeRetours(TrimCtl(Texte)));
    if (EstLitteralFormule(s))
        return ChaineJvsCtrlFormules(s.mid(1, s.size() - 2));
    static const QRegularExpression variable(QStringLiteral("^[Vv](\\d{1,9})$"));
    const QRegularExpressionMatch m = variable.match(TrimCtl(s));
    if (!m.hasMatch())
        Refuse(QStringLiteral("« %1 » comparé à un texte n'est ni un texte entre guillemets ni une question")
                   .arg(TrimCtl(Texte)));
    const qint32 n = m.captured(1).toInt();
    TObjetDV* element = Element(n);
    if (!element)
        Refuse(QStringLiteral("la question %1 n'existe pas").arg(n));
    if (InheritsFrom(element, QStringLiteral("TDVTexte")))
        return QStringLiteral("FmTexte(%1)").arg(Reference(n, Lecture::Texte));
    const QString texte = TexteReponse(n);
    if (texte.isEmpty())
        Refuse(QStringLiteral("le texte de la question %1 n'a pas d'équivalent dans la page").arg(n));
    return QStringLiteral("FmTexte(%1)").arg(texte);
}

// Data entry decides each conditional and puts the branch chosen in its
// place before it reads the rest; in the page each becomes a choice between
// the two translated branches, standing for one character meanwhile.
QString TDVS_CtrlFormules::SansConditionnelles(const QString& Texte)
{
    QString s = TrimCtl(Texte);
    for (;;) {
        qsizetype longueur = 0;
        const qsizetype p = ChercheConditionnelle(MajusculeSansAccent(s), longueur);
        if (p < 0)
            return s;
        if (p > 0 && (s[p - 1].isLetterOrNumber() || s[p - 1] == u'@'))
            Refuse(QStringLiteral("mot inconnu avant « %1 »").arg(s.mid(p, longueur)));
        const qsizetype ouvrante = p + longueur - 1;
        qsizetype fermante = FermetureFormule(s, ouvrante);
        if (fermante < 0)
            fermante = s.size();
        const QStringList arguments = CoupeArgumentsFormule(s.mid(ouvrante + 1, fermante - ouvrante - 1));
        if (arguments.size() != 3)
            Refuse(QStringLiteral("« %1 » attend trois arguments").arg(s.mid(p, longueur - 1)));
        for (const QString& a : arguments)
            if (TrimCtl(a).isEmpty())
                Refuse(QStringLiteral("argument vide dans « %1 »").arg(s.mid(p, longueur - 1)));
        const QString js =
            QStringLiteral("(%1 ? %2 : %3)")
                .arg(Condition(arguments[0]), Expression(arguments[1]), Expression(arguments[2]));
        const QChar marque(char16_t(0xE000 + FConditionnelles.size()));
        if (!EstConditionnelleCtrlFormules(marque))
            Refuse(QStringLiteral("trop de conditions"));
        FConditionnelles.insert(marque, js);
        s = s.left(p) + marque + s.mid(fermante + 1);
    }
}

// As data entry computes a value: operators tried in the order + - * / ^,
// each cut at its last place outside parentheses. CalculAZero as the tree's:
// off only at the root of a formula data entry evaluates on its own (the
// items of a list), where 0/0 is the missing value.
QString TDVS_CtrlFormules::Expression(const QString& Texte, bool CalculAZero)
{
    Entre();
    const QString s = NormaliseFormule(SansConditionnelles(Texte));
    // A quoted literal is a leaf worth 0 to the library.
    if (EstLitteralFormule(s)) {
        --FProfondeur;
        return QStringLiteral("0");
    }
    for (QChar op : QStringLiteral("+-*/^")) {
        QString gauche, droite;
        if (!CoupeSurOperateur(QString(op), s, gauche, droite))
            continue;
        const bool signe = op == u'+' || op == u'-';
        if (TrimCtl(gauche).isEmpty() && !signe)
            Refuse(QStringLiteral("« %1 » sans membre gauche").arg(op));
        if (TrimCtl(droite).isEmpty())
            Refuse(QStringLiteral("« %1 » sans membre droit").arg(op));
        const QString g = TrimCtl(gauche).isEmpty() ? QStringLiteral("0") : Expression(gauche);
        const QString js = QStringLiteral("FmOp(\"%1\",%2,%3%4)")
                               .arg(op)
                               .arg(g, Expression(droite), CalculAZero ? QString() : QStringLiteral(",1"));
        --FProfondeur;
        return js;
    }
    const QString js = Feuille(s);
    --FProfondeur;
    return js;
}

QString TDVS_CtrlFormules::Feuille(const QString& Texte)
{
    const QString t = TrimCtl(Texte);
    if (t.isEmpty())
        Refuse(QStringLiteral("valeur manquante"));
    if (t.size() == 1 && FConditionnelles.contains(t.front()))
        return FConditionnelles.value(t.front());
    if (t.compare(QLatin1String("PI"), Qt::CaseInsensitive) == 0)
        return NombreJvs(3.141592653589793);
    // A number by data entry's own reading of one (blanks dropped, a comma
    // for the point, an exponent).
    const double v = ChaineVersReel(t);
    if (std::isfinite(v) && (v != 0 || EstEntier(t)))
        return NombreJvs(v);

    // The functions of the tree itself, named in upper case as written.
    const qsizetype ouvrante = TLectureFormule(t).Cherche(u"(");
    if (ouvrante >= 0 && t.endsWith(u')')) {
        QString nom = t.left(ouvrante);
        while (nom.endsWith(u' '))
            nom.chop(1);
        nom = nom.toUpper();
        const QString argument = t.mid(ouvrante + 1, t.size() - ouvrante - 2);
        if (nom == QLatin1String("MOD") || nom == QLatin1String("@MOD") || nom == QLatin1String("DIV") ||
            nom == QLatin1String("@DIV")) {
            // Without a ";" the library has the call, and knows no such name.
            QString gauche, droite;
            if (!CoupeSurDernierArgument(argument, gauche, droite))
                return Bibliotheque(t);
            return QStringLiteral("FmModDiv(%1,%2,%3)")
                .arg(nom.endsWith(QLatin1String("MOD")) ? QStringLiteral("true") : QStringLiteral("false"),
                     ExpressionOuZero(gauche), ExpressionOuZero(droite));
        }
        static const QStringList fonctions = {
            QStringLiteral("ABS"), QStringLiteral("SQR"), QStringLiteral("SQRT"),
            QStringLiteral("LOG"), QStringLiteral("LN"),  QStringLiteral("EXP"),
            QStringLiteral("SIN"), QStringLiteral("COS"), QStringLiteral("TAN")};
        if (fonctions.contains(nom))
            return QStringLiteral("FmFonction(\"%1\",%2)").arg(nom, ExpressionOuZero(argument));
    }
    return Bibliotheque(t);
}

// A sub-formula data entry reads with a fresh tree: an empty one is 0.
QString TDVS_CtrlFormules::ExpressionOuZero(const QString& Texte, bool CalculAZero)
{
    return TrimCtl(Texte).isEmpty() ? QStringLiteral("0") : Expression(Texte, CalculAZero);
}

QString TDVS_CtrlFormules::Liste(const QString& Cle, const QString& FonctionJvs)
{
    QStringList valeurs;
    const QStringList elements = ElementsListeFormule(Cle);
    if (elements.size() > ElementsMaxListeCtrlFormules)
        Refuse(QStringLiteral("liste de plus de %1 éléments").arg(ElementsMaxListeCtrlFormules));
    for (const QString& element : elements)
        valeurs.append(ExpressionOuZero(element, false));
    return QStringLiteral("%1([%2])").arg(FonctionJvs, valeurs.join(u','));
}

// A leaf the tree hands to the formula function library, read as the
// library reads it: the same key text, the forms tried in the same order.
// The clock and chance are the respondent's; scores and the texts data
// entry writes are known when the page is made. What the page cannot know
// as data entry does (the order in which several answers were chosen, a
// score computed over ranges) is refused by name.
QString TDVS_CtrlFormules::Bibliotheque(const QString& Reste)
{
    {
        TVultarFormule texte(nullptr);
        QString resultat;
        if (texte.TraitementFormule(Reste.trimmed(), resultat))
            return FonctionTexte(Reste);
    }
    const QString cle = CleFormule(Reste);
    auto nomme = [this, &Reste](const char* nom) {
        Refuse(QStringLiteral("%1 n'a pas d'équivalent dans la page (« %2 »)")
                   .arg(QLatin1String(nom), TrimCtl(Reste).left(40)));
    };
    const EntreeBibliotheque* forme = FormeDeCle(cle);
    if (!forme)
        return QStringLiteral("0");
    switch (forme->forme) {
    case FormeBibliotheque::Cnum: {
        // The text between "(" and the first ")", its letter dropped.
        const qsizetype ouvre = cle.indexOf(u'(');
        const qsizetype ferme = cle.indexOf(u')', ouvre + 1);
        qint32 n = 0;
        if (ouvre < 0 || ferme <= ouvre || !EstEntier(cle.mid(ouvre + 2, ferme - ouvre - 2)) ||
            !::LitEntier(cle.mid(ouvre + 2, ferme - ouvre - 2), n) || !Element(n))
            return QStringLiteral("0");
        const QString texte = TexteReponse(n);
        if (texte.isEmpty())
            nomme("CNUM");
        return QStringLiteral("FmCnum(%1)").arg(texte);
    }
    case FormeBibliotheque::Frac:
        return QStringLiteral("FmFrac(%1)").arg(Bibliotheque(ArgumentFeuilleFormule(cle)));
    case FormeBibliotheque::Ent:
        return QStringLiteral("FmEnt(%1)").arg(Bibliotheque(ArgumentFeuilleFormule(cle)));
    case FormeBibliotheque::Superieur:
        return Liste(cle, QStringLiteral("FmSuperieur"));
    case FormeBibliotheque::Alea: {
        // Drawn by the respondent's browser, uniformly from 0 to n as data
        // entry draws.
        QString argument = cle.mid(cle.indexOf(u'(') + 1);
        argument.chop(1);
        qint32 n = 0;
        if (!cle.contains(u'(') || !EstEntier(argument) || !::LitEntier(argument, n) || n < 0)
            return QStringLiteral("0");
        return QStringLiteral("FmAlea(%1)").arg(n == std::numeric_limits<qint32>::max() ? n - 1 : n);
    }
    case FormeBibliotheque::Inferieur:
        return Liste(cle, QStringLiteral("FmInferieur"));
    case FormeBibliotheque::Moyenne:
        return Liste(cle, QStringLiteral("FmMoyenne"));
    case FormeBibliotheque::Somme:
        return Liste(cle, QStringLiteral("FmSomme"));
    case FormeBibliotheque::Repondu: {
        QString argument = cle.mid(cle.indexOf(u'(') + 1);
        if (argument.startsWith(u'V'))
            argument.remove(0, 1);
        const qint32 n = ChiffresCtrlFormules(argument);
        const qsizetype virgule = argument.indexOf(u',');
        if (virgule < 0)
            return QStringLiteral("(EstRepondu(%1)?1:0)").arg(Reference(n, Lecture::Teste));
        const qint32 r = ChiffresCtrlFormules(argument.mid(virgule + 1));
        const int index = FLNode ? FLNode->IndexOfNoVulQuestionRef(n, FSender) : -1;
        TObjetDV* element = index >= 0 ? FLNode->GetObjetDV(index) : nullptr;
        if (element && InheritsFrom(element, QStringLiteral("TDVQuali"))) {
            Reference(n, Lecture::Teste);
            return QStringLiteral("(%1FmChoisi(%2,%3)?1:0)")
                .arg(RouteCtrlFormules(element, QStringLiteral("false")),
                     ChaineJvsCtrlFormules(element->NameHTML()))
                .arg(r);
        }
        if (element && InheritsFrom(element, QStringLiteral("TDVQuanti")))
            return QStringLiteral("(FmNum(%1)==%2?1:0)").arg(Reference(n, Lecture::Teste)).arg(r);
        // Times, texts, dates and computed values hold no numbered answer.
        if (element && (InheritsFrom(element, QStringLiteral("TDVHeure")) ||
                        InheritsFrom(element, QStringLiteral("TDVTexte")) ||
                        InheritsFrom(element, QStringLiteral("TDVDate")) ||
                        InheritsFrom(element, QStringLiteral("TDVCalcul"))))
            return QStringLiteral("0");
        Refuse(
            QStringLiteral("REPONDU(V%1,%2) : la question %1 n'a pas de réponses numérotées").arg(n).arg(r));
    }
    case FormeBibliotheque::Min:
        return Liste(cle, QStringLiteral("FmMin"));
    case FormeBibliotheque::ScoreMax:
        return ScoreMax(cle);
    case FormeBibliotheque::Max:
        return Liste(cle, QStringLiteral("FmMax"));
    case FormeBibliotheque::NbCar:
        return LongueurTexte(cle, true);
    case FormeBibliotheque::Quantieme:
    case FormeBibliotheque::Date:
        return FonctionsDates(cle);
    // The clock is the respondent's moment on both sides: data entry's when
    // the answers are typed, the browser's when they are given.
    case FormeBibliotheque::Heure:
        return QStringLiteral("FmHorloge(\"@HEURE\")");
    case FormeBibliotheque::Vide:
        return LongueurTexte(cle, false);
    case FormeBibliotheque::Secondes:
        return QStringLiteral("FmHorloge(\"SECONDES\")");
    case FormeBibliotheque::Jour:
        return QStringLiteral("FmHorloge(\"J\")");
    case FormeBibliotheque::Mois:
        return QStringLiteral("FmHorloge(\"M\")");
    case FormeBibliotheque::Annee:
        return QStringLiteral("FmHorloge(\"A\")");
    case FormeBibliotheque::NonRepondu:
        return QStringLiteral("FmManquante");
    case FormeBibliotheque::Vrai:
        return QStringLiteral("1");
    case FormeBibliotheque::Variable: {
        // Data entry reads -1 for a "V" without a number; a number that
        // names no question it reads -1 too, which the page reports as the
        // designer's slip.
        const qint32 n = ChiffresCtrlFormules(cle.mid(1));
        return n == 0 && !cle.mid(1).startsWith(u'0') ? QStringLiteral("-1") : Reference(n, Lecture::Valeur);
    }
    case FormeBibliotheque::Score:
        return Score(cle);
    case FormeBibliotheque::Casse:
    case FormeBibliotheque::Esperluette:
    case FormeBibliotheque::Faux:
        break;
    }
    return QStringLiteral("0");
}

// An answer as data entry writes it: a number with its question's
// decimals, a text as typed, a date under its question's grouping code, a
// time in the question's format, the label of a closed question's one
// answer, the labels of its several answers in the order chosen.
QString TDVS_CtrlFormules::TexteReponse(qint32 NoQuestion)
{
    TObjetDV* element = Element(NoQuestion);
    // A number as data entry writes it, with its question's decimals.
    if (InheritsFrom(element, QStringLiteral("TDVQuanti")))
        return TexteEcrit(NoQuestion, 0);
    if (InheritsFrom(element, QStringLiteral("TDVTexte")))
        return QStringLiteral("FmTexte(%1)").arg(Reference(NoQuestion, Lecture::Texte));
    // A date in the formulas' presentation, whatever its question is shown
    // in, not as the respondent typed it.
    if (InheritsFrom(element, QStringLiteral("TDVDate"))) {
        std::unique_ptr<TVultarQuestion> date(element->GetVultarQuestion());
        return TexteEcrit(NoQuestion, date ? RegroupeFormule(*date) : 5);
    }
    if (!InheritsFrom(element, QStringLiteral("TDVHeure")) &&
        !InheritsFrom(element, QStringLiteral("TDVQuali")) &&
        !InheritsFrom(element, QStringLiteral("TDVCalcul")))
        return QString();
    std::unique_ptr<TVultarQuestion> question(element->GetVultarQuestion());
    if (auto* calcul = dynamic_cast<TvultarCalcul*>(question.get())) {
        // Its value in its display format; the clock and day-count formulas
        // write a time, a date or a number of days, a sound no answer.
        const QString u = calcul->Formule().toUpper();
        if (SupprimeBlancs(MajusculeSansAccent(calcul->Formule())).contains(QLatin1String("@SON(")))
            return QStringLiteral("\"\"");
        const int index = FLNode->IndexOfNoVulQuestionRef(NoQuestion, FSender);
        if (u.startsWith(QLatin1String("H(")) || u == QLatin1String("@HEURE"))
            return QStringLiteral("(function(v){return v===null?\"\":FmTexteHHMMSS(v);})(%1)")
                .arg(ValeurCalculee(element, index));
        if (u == QLatin1String("@DATE"))
            return QStringLiteral("FmTexteDate(%1)").arg(ValeurCalculee(element, index));
        if (u.startsWith(QLatin1String("D(")))
            return QStringLiteral("(function(v){return v===null?\"\":FmTexteJours(v);})(%1)")
                .arg(ValeurCalculee(element, index));
        static const QRegularExpression motif(QStringLiteral("%(-?)(\\d*)(?:\\.(\\d+))?[fFnN]"));
        const QRegularExpressionMatch m = motif.match(calcul->Leformat);
        const int largeur = !m.hasMatch() ? 8 : m.captured(2).isEmpty() ? 0 : m.captured(2).toInt();
        const int decimales = !m.hasMatch() || m.captured(3).isEmpty() ? 2 : m.captured(3).toInt();
        const QString valeur = ValeurCalculee(element, FLNode->IndexOfNoVulQuestionRef(NoQuestion, FSender));
        // As a formula reads it: without the padding of its format.
        return QStringLiteral("FmSansBlancsBords(FmTexteCalcul(%1,%2,%3,%4,%5,%6))")
            .arg(valeur)
            .arg(largeur)
            .arg(std::min(decimales, 100))
            .arg(m.hasMatch() && !m.captured(1).isEmpty() ? QStringLiteral("true") : QStringLiteral("false"),
                 ChaineJvsCtrlFormules(m.hasMatch() ? calcul->Leformat.left(m.capturedStart()) : QString()),
                 ChaineJvsCtrlFormules(m.hasMatch() ? calcul->Leformat.mid(m.capturedEnd()) : QString()));
    }
    if (auto* heure = dynamic_cast<TvultarHeure*>(question.get()))
        return QStringLiteral("FmTexteHeure(%1,%2,%3,%4)")
            .arg(Reference(NoQuestion, Lecture::Teste))
            .arg(RegroupeFormule(*heure))
            .arg(heure->Format)
            .arg(ChaineJvsCtrlFormules(QString(RegionalSettings::Current().TimeSeparator)));
    auto* quali = dynamic_cast<TvultarQuali*>(question.get());
    if (!quali)
        return QString();
    QStringList libelles;
    for (const QString& libelle : quali->Getreponses().ToQStringList())
        libelles.append(ChaineJvsCtrlFormules(libelle));
    if (quali->NbrRep != 1)
        return QStringLiteral("FmTexteChoix([%1],%2,%3)")
            .arg(libelles.join(u','), OrdreChoix(NoQuestion),
                 quali->regroupe == 5 ? QStringLiteral("true") : QStringLiteral("false"));
    return QStringLiteral("FmLibelle([%1],%2)")
        .arg(libelles.join(u','), Reference(NoQuestion, Lecture::Teste));
}

TObjetDV* TDVS_CtrlFormules::Element(qint32 NoQuestion) const
{
    const int index = FLNode ? FLNode->IndexOfNoVulQuestionRef(NoQuestion, FSender) : -1;
    return index >= 0 ? FLNode->GetObjetDV(index) : nullptr;
}

// The date functions of the library over a question's value as data entry
// reads it there (a closed answer linearly, 0 when unanswered): QUANTIEME
// and @DATE(Vn); "@DATE" alone is today's day number.
QString TDVS_CtrlFormules::FonctionsDates(const QString& Cle)
{
    const bool quantieme = !Cle.contains(QLatin1String("@DATE"));
    if (!quantieme && !Cle.contains(u'('))
        return QStringLiteral("FmHorloge(\"@DATE\")");
    QString argument = Cle.mid(Cle.indexOf(u'(') + 1);
    argument.chop(1);
    const bool score = argument.startsWith(u'S');
    if (score || argument.startsWith(u'V'))
        argument.remove(0, 1);
    else if (!quantieme)
        return QStringLiteral("3"); // neither a question nor a score: 0, plus 3
    qint32 n = 0;
    if (!EstEntier(argument) || !::LitEntier(argument, n))
        return quantieme ? QStringLiteral("0") : QStringLiteral("3");
    TObjetDV* element = Element(n);
    if (!element)
        return quantieme ? QStringLiteral("0") : QStringLiteral("2"); // -1, plus 3
    QString valeur;
    if (score && !quantieme)
        valeur = Score(QStringLiteral("S%1").arg(n), true);
    else if (InheritsFrom(element, QStringLiteral("TDVQuanti")) ||
             InheritsFrom(element, QStringLiteral("TDVDate")))
        valeur = QStringLiteral("FmZero(%1)").arg(Reference(n, Lecture::Teste));
    else
        Refuse(QStringLiteral("%1 d'une question qui n'est ni un nombre ni une date")
                   .arg(quantieme ? QStringLiteral("QUANTIEME") : QStringLiteral("@DATE")));
    return quantieme ? QStringLiteral("FmQuantieme(%1)").arg(valeur) : QStringLiteral("(%1+3)").arg(valeur);
}

// A leaf the formula object reads: the parts of a date (the question's
// answer as data entry reads it, or today with no argument), the moment,
// and the numbers written in an answer. Its argument is read by the formula
// object's own reading: a question named with a small or a capital "v", a
// quoted text or a value as it stands (known when the page is made, and
// computed then by the formula object itself). The page writes the call
// alone; a call within another's argument is not translated.
QString TDVS_CtrlFormules::FonctionTexte(const QString& Reste)
{
    if (const QString rang = RangChoix(Reste); !rang.isEmpty())
        return rang;
    if (QString js; FonctionListeQuestions(Reste, js))
        return js;
    const QString t = Reste.trimmed();
    auto refuse = [this, &t]() {
        Refuse(QStringLiteral("fonction de texte « %1 » non traduite").arg(TrimCtl(t).left(40)));
    };
    // Data entry writes the results of several calls, and the text around
    // them, side by side.
    QString autour;
    const QList<AppelFormuleObjet> appels = AppelsFormuleObjet(t, &autour);
    if (appels.size() != 1 || !autour.isEmpty())
        refuse();
    const AppelFormuleObjet& appel = appels.front();
    if (appel.fonction == TVultarFormule::fNow || appel.fonction == TVultarFormule::fMaintenant)
        return QStringLiteral("FmHorloge(\"NOW\")");
    if (!LitUnArgumentFormuleObjet(appel.fonction))
        refuse();
    const bool valeurs =
        appel.fonction == TVultarFormule::fValInt || appel.fonction == TVultarFormule::fValFloat;
    // Year, month, day, day of the week, whatever the name's language.
    const int partie = valeurs ? -1 : (appel.fonction - TVultarFormule::fYear) % 4;
    using G = ArgumentFormuleObjet::Genre;
    const ArgumentFormuleObjet lu = LitArgumentFormuleObjet(appel.argument);
    switch (lu.genre) {
    case G::Vide:
        return valeurs ? QStringLiteral("0") : QStringLiteral("FmPartieDate(%1,null)").arg(partie);
    case G::Cite:
    case G::Valeur: {
        // Read by the formula object itself: no answer stands in it.
        TVultarFormule objet(nullptr);
        QString resultat;
        objet.TraitementFormule(t, resultat);
        const double valeur = ValeurResultatTexte(resultat);
        return valeur == ValeurManquante() ? QStringLiteral("FmManquante") : NombreJvs(valeur);
    }
    case G::Question:
        break;
    case G::Illisible:
        Refuse(RefusArgumentFormuleObjet(appel));
    case G::Appel:
        refuse();
    }
    // A question the questionnaire lacks stays a text that is no date.
    const qint32 n = lu.question;
    if (!Element(n))
        return QStringLiteral("0");
    // A date answer by its day, as data entry reads it whatever the text its
    // display code writes.
    if (partie >= 0 && InheritsFrom(Element(n), QStringLiteral("TDVDate")))
        return QStringLiteral("(function(v){return v===null?0:FmPartieDate(%1,String(v));})(%2)")
            .arg(partie)
            .arg(Reference(n, Lecture::Teste));
    const QString texte = TexteReponse(n);
    if (texte.isEmpty())
        refuse();
    if (valeurs)
        return QStringLiteral("FmValeurTexte(%1,%2)")
            .arg(appel.fonction == TVultarFormule::fValInt ? QStringLiteral("true") : QStringLiteral("false"),
                 texte);
    // The text read as a date under the regional settings, as data entry
    // reads it.
    return QStringLiteral("FmPartieDateReglages(%1,%2,%3)").arg(partie).arg(texte, ReglagesDatesJs());
}

// «Sn»: the question's score as data entry computes it, the missing value
// when unanswered or unscored; for @DATE(Sn) (PourDate) the score as data
// entry keeps it, read whether answered or not.
QString TDVS_CtrlFormules::Score(const QString& Cle, bool PourDate)
{
    qint32 n = 0;
    if (!EstEntier(Cle.mid(1)) || !::LitEntier(Cle.mid(1), n) || !Element(n))
        return PourDate ? QStringLiteral("0") : QStringLiteral("FmManquante");
    const QString score = ScoreQuestion(n);
    if (PourDate)
        return score;
    return QStringLiteral("FmScoreLu(EstRepondu(%1),%2)").arg(Reference(n, Lecture::Teste), score);
}

QString TDVS_CtrlFormules::ScoreQuestion(qint32 NoQuestion)
{
    TObjetDV* element = Element(NoQuestion);
    std::unique_ptr<TVultarQuestion> question(element ? element->GetVultarQuestion() : nullptr);
    if (!question)
        Refuse(
            QStringLiteral("le score de la question %1 n'a pas d'équivalent dans la page").arg(NoQuestion));
    // Data entry counts a question's labels once it is read from its file.
    const qint32 labels = question->FReponses.Count();
    auto tranches = [&](qint32 nombre, auto bornes, auto score) -> QString {
        // In the order data entry tries them: the last range first.
        QStringList liste;
        for (qint32 k = nombre; k >= 1; --k) {
            const auto [bas, haut] = bornes(k);
            liste.append(QStringLiteral("[%1,%2,%3]")
                             .arg(NombreBorneCtrlFormules(bas), NombreBorneCtrlFormules(haut),
                                  NombreBorneCtrlFormules(score(qMin(k, 255)))));
        }
        return u'[' + liste.join(u',') + u']';
    };
    if (auto* quali = dynamic_cast<TvultarQuali*>(question.get())) {
        QStringList scores;
        for (qint32 code = 1; code <= quali->FLesScores.Count(); ++code)
            scores.append(quali->IsScoreVierge(code) ? QStringLiteral("null")
                                                     : NombreJvs(quali->Score(code)));
        // Data entry's rule for the question, as the document's score mode
        // gives it (TDVQuali::DonneModeScore).
        const auto booleen = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
        const QString plus = NombreJvs(quali->ToutOuRien ? quali->GetScoreMax() : 0.0);
        if (quali->NbrRep == 1)
            return QStringLiteral("FmScoreChoix([%1],%2,true,%3,%4)")
                .arg(scores.join(u','), Reference(NoQuestion, Lecture::Teste), booleen(quali->ToutOuRien),
                     plus);
        return QStringLiteral("FmScorePlusieurs(%1,[%2],%3,%4,%5,%6,%7,%8,%9)")
            .arg(OrdreChoix(NoQuestion), scores.join(u','))
            .arg(labels)
            .arg(quali->NbrRep)
            .arg(quali->TypeCalcul)
            .arg(booleen(quali->CalcSiManquante), booleen(quali->CalcSiFaux), booleen(quali->ToutOuRien),
                 plus);
    }
    if (dynamic_cast<TvultarTexte*>(question.get())) {
        if (labels == 0)
            return QStringLiteral("0");
        Refuse(QStringLiteral("le score de la question %1 se lit selon les critères de ses libellés, "
                              "que la page n'applique pas")
                   .arg(NoQuestion));
    }
    const bool date = dynamic_cast<TvultarDate*>(question.get()) != nullptr;
    if (labels == 0 &&
        (date || dynamic_cast<TvultarHeure*>(question.get()) ||
         dynamic_cast<TvultarQuanti*>(question.get()) || dynamic_cast<TvultarCalcul*>(question.get())))
        return QStringLiteral("0");
    question->VarRemplitFin();
    const QString x = Reference(NoQuestion, Lecture::Teste);
    // A number and a computed value hold both bounds of a range, and give no
    // range unanswered; a date (yyyymmdd) and a time (seconds) leave the high
    // bound out, and are read as 0 unanswered, as data entry holds them.
    if (auto* quanti = dynamic_cast<TvultarQuanti*>(question.get()))
        return QStringLiteral("FmScoreTranche(EstRepondu(%1)?FmNum(%1):null,%2,false)")
            .arg(x, tranches(
                        qMin(labels, qint32(TvultarQuanti::NbTranchesMax)),
                        [quanti](qint32 k) {
                            return std::pair(quanti->TrMin[size_t(k)], quanti->TrMax[size_t(k)]);
                        },
                        [&](qint32 t) {
                            return t <= labels && !quanti->IsScoreVierge(t) ? quanti->Score(t) : 0.0;
                        }));
    if (auto* calcul = dynamic_cast<TvultarCalcul*>(question.get()))
        return QStringLiteral("FmScoreTranche(%1,%2,false)")
            .arg(x, tranches(
                        qMin(labels, qint32(TvultarCalcul::MaxTranches)),
                        [calcul](qint32 k) {
                            return std::pair(calcul->TrMin[size_t(k)], calcul->TrMax[size_t(k)]);
                        },
                        [&](qint32 t) { return t <= labels ? calcul->Score(t) : 0.0; }));
    if (auto* tranche = dynamic_cast<TVultarQuestionATranches*>(question.get()))
        return QStringLiteral("FmScoreTranche(EstRepondu(%1)?%2:0,%3,true)")
            .arg(x, date ? QStringLiteral("FmDateEntier(%1)").arg(x) : QStringLiteral("FmNum(%1)").arg(x),
                 tranches(
                     qMin(tranche->NbTr, qint32(TVultarQuestionATranches::MaxTranches)),
                     [tranche](qint32 k) {
                         return std::pair(double(tranche->trmin[size_t(k)]),
                                          double(tranche->trmax[size_t(k)]));
                     },
                     [&](qint32 t) {
                         // A time keeps a range without a score as it is.
                         return t <= labels && (!date || !tranche->IsScoreVierge(t)) ? tranche->Score(t)
                                                                                     : 0.0;
                     }));
    Refuse(QStringLiteral("le score de la question %1 n'a pas d'équivalent dans la page").arg(NoQuestion));
}

QString TDVS_CtrlFormules::OrdreChoix(qint32 NoQuestion)
{
    TObjetDV* element = Element(NoQuestion);
    const auto* quali = dynamic_cast<const IQuestionQuali*>(element);
    if (!element || !quali)
        Refuse(QStringLiteral("la question %1 n'est pas une question fermée de la page").arg(NoQuestion));
    // Data entry keeps a ranked question's answers in rank order: the page
    // reads the ranks its fields post. Other questions keep the order of
    // the clicks and changes that tick their fields (boxes, lists, image
    // maps, blocks clicked); a cursor holds one answer. A Flash movie
    // writes its fields without any event the page can follow, in its own
    // layout; mobile cards carry no answer field; a file's lines in one
    // list are chosen several at once by one drag or shift-click.
    const bool cartes = FLNode && FLNode->ParamExploit() == TTypeExploitation::teCAMI;
    const quint8 presentation = quali->NumeroPresentation();
    const bool flash = presentation == 11 || presentation == 12;
    if (quali->ListeFichierTexte() || cartes || flash)
        Refuse(QStringLiteral("l'ordre dans lequel les réponses de la question %1 sont choisies n'est pas "
                              "connu de la page (présentation %2)")
                   .arg(NoQuestion)
                   .arg(quali->ListeFichierTexte() ? QStringLiteral("liste d'un fichier texte")
                        : cartes                   ? QStringLiteral("cartes mobiles")
                                                   : QString::number(presentation)));
    Reference(NoQuestion, Lecture::Teste);
    return QStringLiteral("%1(%2)").arg(quali->PosteRangs() ? QStringLiteral("FmOrdreRangs")
                                              : QStringLiteral("FmOrdreChoix"),
                                        ChaineJvsCtrlFormules(element->NameHTML()));
}

bool TDVS_CtrlFormules::Rangee(TObjetDV* Element)
{
    const auto* quali = dynamic_cast<const IQuestionQuali*>(Element);
    if (!quali || !quali->PosteRangs())
        return false;
    std::unique_ptr<TVultarQuestion> question(Element->GetVultarQuestion());
    const auto* vultar = dynamic_cast<const TvultarQuali*>(question.get());
    return vultar && vultar->NbrRep != 1;
}

// RANK(q;r) and SCORERANK(q;r), read as the formula object reads them: the
// question and the answer number are integers above 0 (else 0), the
// question answered (else 0); a question that is not closed with several
// answers ranks 1 and scores its own score; otherwise the place of answer r
// in the order chosen, or the score the question gives that place.
QString TDVS_CtrlFormules::RangChoix(const QString& Reste)
{
    static const QRegularExpression appel(QStringLiteral("^@?(SCORERANK|RANK)(\\s*)\\("),
                                          QRegularExpression::CaseInsensitiveOption);
    const QString t = Reste.trimmed();
    const QRegularExpressionMatch m = appel.match(t);
    if (!m.hasMatch())
        return QString();
    const qsizetype ouvrante = m.capturedEnd() - 1;
    if (!FermeeALaFin(t, ouvrante))
        Refuse(QStringLiteral("fonction de texte « %1 » non traduite").arg(TrimCtl(t).left(40)));
    const bool score = m.captured(1).size() > 4;
    const QString argument = m.captured(2) + t.mid(ouvrante + 1, t.size() - ouvrante - 2);
    const qsizetype p = argument.indexOf(u';');
    qint32 n = 0, r = 0;
    if (p < 0 || !NumeroQuestionFormuleObjet(argument.left(p), n) ||
        !EntierCtrlFormules(argument.mid(p + 1).trimmed(), r) || n <= 0 || r <= 0)
        return QStringLiteral("0");
    TObjetDV* element = Element(n);
    std::unique_ptr<TVultarQuestion> question(element ? element->GetVultarQuestion() : nullptr);
    if (!question)
        return QStringLiteral("0");
    auto* quali = dynamic_cast<TvultarQuali*>(question.get());
    if (!quali || quali->NbrRep == 1) {
        const QString repondu = QStringLiteral("EstRepondu(%1)").arg(Reference(n, Lecture::Teste));
        return score ? QStringLiteral("(%1?FmNombreTexte(%2):0)").arg(repondu, ScoreQuestion(n))
                     : QStringLiteral("(%1?1:0)").arg(repondu);
    }
    if (!score)
        return QStringLiteral("FmRangChoix(%1,%2,null)").arg(OrdreChoix(n)).arg(r);
    // The points of each place, as the question's list gives them.
    QStringList points;
    for (qint32 k = 1; k <= quali->FLesScores.Count(); ++k)
        points.append(NombreBorneCtrlFormules(quali->Score(k)));
    return QStringLiteral("FmNombreTexte(FmRangChoix(%1,%2,[%3]))")
        .arg(OrdreChoix(n))
        .arg(r)
        .arg(points.join(u','));
}

// SCOREMAX: the questions' best scores, known when the page is made.
QString TDVS_CtrlFormules::ScoreMax(const QString& Cle)
{
    double resultat = -1;
    for (const QString& item : ElementsListeFormule(Cle)) {
        QString numero = item;
        if (numero.startsWith(u'S') || numero.startsWith(u'V'))
            numero.remove(0, 1);
        qint32 n = 0;
        if (!EstEntier(numero) || !::LitEntier(numero, n))
            continue;
        TObjetDV* element = Element(n);
        if (!element)
            continue;
        std::unique_ptr<TVultarQuestion> question(element->GetVultarQuestion());
        if (question)
            resultat = std::max(resultat, question->GetScoreMax());
    }
    return NombreJvs(resultat);
}

// NBCAR(Vn) and VIDE(Vn): the length of a text answer; the page holds no
// other answer's text as data entry writes it.
QString TDVS_CtrlFormules::LongueurTexte(const QString& Cle, bool Nbcar)
{
    QString argument = Cle.mid(Cle.indexOf(u'(') + 1);
    argument.chop(1);
    if (argument.startsWith(u'S') || argument.startsWith(u'V'))
        argument.remove(0, 1);
    qint32 n = 0;
    if (!EstEntier(argument) || !::LitEntier(argument, n))
        return QStringLiteral("0");
    TObjetDV* element = Element(n);
    if (!element)
        return QStringLiteral("0");
    // NBCAR reads the text under the kind's own grouping code, VIDE under
    // the question's; a date's in the formulas' presentation.
    std::unique_ptr<TVultarQuestion> question(element->GetVultarQuestion());
    const qint32 regroupe = !question ? 0
                            : Nbcar   ? RegroupeParDefaut(question.get())
                                      : RegroupeFormule(*question);
    return QStringLiteral("FmTexte(%1).length").arg(TexteEcrit(n, regroupe));
}

QString TDVS_CtrlFormules::Reference(qint32 NoQuestion, Lecture Mode)
{
    const int index = FLNode ? FLNode->IndexOfNoVulQuestionRef(NoQuestion, FSender) : -1;
    TObjetDV* element = index >= 0 ? FLNode->GetObjetDV(index) : nullptr;
    if (!element)
        Refuse(QStringLiteral("la question %1 n'existe pas").arg(NoQuestion));
    // Data entry reads a number, or the missing value when unanswered; a
    // closed answer as its number (one answer) or how many are ticked; a
    // text as its length; a date as its day serial (1 is 31/12/1899).
    if (InheritsFrom(element, QStringLiteral("TDVCalcul")) && Mode != Lecture::Texte) {
        // Unanswered (null) when its formula gives the missing value.
        const QString valeur = ValeurCalculee(element, index);
        return Mode == Lecture::Teste ? valeur : QStringLiteral("FmNum(%1)").arg(valeur);
    }
    const bool numerique = InheritsFrom(element, QStringLiteral("TDVQuanti"));
    const bool date = InheritsFrom(element, QStringLiteral("TDVDate"));
    // A time in seconds since midnight.
    const bool heure = InheritsFrom(element, QStringLiteral("TDVHeure"));
    if (!numerique && !date && !heure && !InheritsFrom(element, QStringLiteral("TDVQuali")) &&
        !InheritsFrom(element, QStringLiteral("TDVTexte")))
        Refuse(QStringLiteral("la question %1 n'a pas de valeur que la page sache lire").arg(NoQuestion));
    // A ranked question holds as many answers as it ranks; its fields hold
    // ranks, not answer numbers. Reading them (the variable is declared
    // before any test of the control runs) also makes FmChoisi read the
    // question's answers from its ranks.
    const QString lecture =
        heure ? Format(QStringLiteral("FmSecondes(\"%s\")"), {element->NameHTML()})
        : Rangee(element)
            ? QStringLiteral("FmCompteRangs(%1)").arg(ChaineJvsCtrlFormules(element->NameHTML()))
            : Format(QStringLiteral("getValeurObjetStr(\"%s\")"), {element->NameHTML()});
    // A question shown under a condition that is not met is out of the
    // respondent's route: unanswered, whatever its fields hold (or lack).
    const QString route = RouteCtrlFormules(element, QStringLiteral("null"));
    if (Mode == Lecture::Texte) {
        const QString nom = Format(QStringLiteral("Txt%d"), {index});
        if (FTestees.IndexOf(nom) < 0)
            FTestees.Add(nom, route.isEmpty() ? lecture : u'(' + route + lecture + u')', index);
        return nom;
    }
    const QString nom = Format(QStringLiteral("Val%d"), {index});
    TDVS_ValVar& table = Mode == Lecture::Teste ? FTestees : FVariables;
    if (table.IndexOf(nom) < 0) {
        const QString valeur =
            date    ? QStringLiteral("FmJoursReponse(%1)").arg(element->GetJvsfonctionConvert(lecture))
            : heure ? lecture
                    : element->GetJvsfonctionConvert(lecture);
        table.Add(nom, route.isEmpty() ? valeur : u'(' + route + valeur + u')', index);
    }
    if (Mode == Lecture::Teste)
        return nom;
    return QStringLiteral("%1(%2)").arg(
        numerique || date || heure ? QStringLiteral("FmNum") : QStringLiteral("FmZero"), nom);
}

QString TDVS_CtrlFormules::ValeurCalculee(TObjetDV* Calculee, int Index)
{
    if (FCalculees.contains(Index))
        Refuse(
            QStringLiteral("la question %1 se calcule à partir d'elle-même").arg(Calculee->NoVulQuestion()));
    std::unique_ptr<TVultarQuestion> question(Calculee->GetVultarQuestion());
    auto* calcul = dynamic_cast<TvultarCalcul*>(question.get());
    if (!calcul)
        Refuse(QStringLiteral("la question %1 n'a pas de valeur que la page sache lire")
                   .arg(Calculee->NoVulQuestion()));
    // Read as data entry computes it: the clock formulas, the "H(" and "D("
    // wrappers dropped, the root of the formula without 0/0 as 0.
    QString formule = calcul->Formule();
    const QString normalisee = SupprimeBlancs(MajusculeSansAccent(formule));
    QString valeur;
    // A sound played leaves the question as it found it: without an answer.
    if (normalisee.contains(QLatin1String("@SON(")))
        valeur = QStringLiteral("FmManquante");
    else if (normalisee == QLatin1String("@HEURE") || normalisee == QLatin1String("@HOUR"))
        valeur = QStringLiteral("FmHorloge(\"@HEURE\")");
    else if (normalisee == QLatin1String("@DATE"))
        valeur = QStringLiteral("FmHorloge(\"SERIE\")");
    else {
        if (formule.startsWith(QLatin1String("H(")) || formule.startsWith(QLatin1String("D("))) {
            formule.remove(0, 2);
            formule.chop(1);
        }
        // A formula data entry refuses gives no value there.
        const TQuestionExiste existe = [this](qint32 n, bool) { return this->Element(n) != nullptr; };
        if (!RefusLecture(formule, false, existe).isEmpty())
            valeur = QStringLiteral("FmManquante");
        else {
            FCalculees.append(Index);
            valeur = ExpressionOuZero(formule, false);
            FCalculees.removeLast();
        }
    }
    // Out of the respondent's route it is not computed.
    const QString route = RouteCtrlFormules(Calculee, QStringLiteral("null"));
    return route.isEmpty() ? QStringLiteral("FmCalcule(%1)").arg(valeur)
                           : QStringLiteral("(%1FmCalcule(%2))").arg(route, valeur);
}

// POSITION(...) or RNB(...) alone in a leaf, read as the formula object
// reads a call: an optional "@", the name in any case, what stands before
// the "(" kept in the argument, the parentheses counted. False for any
// other leaf.
bool TDVS_CtrlFormules::FonctionListeQuestions(const QString& Reste, QString& Js)
{
    const QString t = Reste.trimmed();
    qsizetype i = t.startsWith(u'@') ? 1 : 0;
    const qsizetype debutNom = i;
    while (i < t.size() && ((t[i] >= u'A' && t[i] <= u'Z') || (t[i] >= u'a' && t[i] <= u'z')))
        ++i;
    const QString nom = t.mid(debutNom, i - debutNom).toUpper();
    if ((nom != QLatin1String("POSITION") && nom != QLatin1String("RNB")) || i >= t.size())
        return false;
    // What stands before the "(" is kept; a parenthesis within a quoted
    // text is text.
    const TLectureFormule lecture(t);
    const qsizetype ouvrante = lecture.Cherche(u"(", i);
    const qsizetype fermante = ouvrante < 0 ? -1 : lecture.Fermeture(ouvrante);
    QString argument = ouvrante < 0 ? t.mid(i) : t.mid(i, ouvrante - i);
    if (ouvrante < 0) {
        i = t.size();
    } else if (fermante < 0) {
        argument += t.mid(ouvrante + 1);
        i = t.size();
    } else {
        argument += t.mid(ouvrante + 1, fermante - ouvrante - 1);
        i = fermante + 1;
    }
    // Data entry writes the result and the text that follows side by side.
    if (i < t.size())
        Refuse(QStringLiteral("texte après « %1(...) »").arg(t.left(debutNom) + nom));
    Js = nom == QLatin1String("POSITION") ? Position(argument) : Rnb(argument);
    return true;
}

qint32 TDVS_CtrlFormules::BorneQuestions() const
{
    qint32 borne = 0;
    for (int i = 0; FLNode && i < FLNode->Count(); ++i)
        if (TObjetDV* element = FLNode->GetObjetDV(i))
            borne = std::max(borne, element->NoVulQuestion());
    return borne;
}

QString TDVS_CtrlFormules::Position(const QString& Argument)
{
    const QStringList parties = ArgumentsFormuleObjet(Argument);
    if (parties.size() < 2)
        return QStringLiteral("0");
    const bool descendant =
        parties.size() > 2 && MajusculeSansAccent(parties[2].trimmed()) == QLatin1String("D");
    const bool exAequo = parties.size() > 3 && parties[3].trimmed() == QLatin1String("1");
    const std::vector<qint32> liste = ListeVariables(parties[1], BorneQuestions());
    qint32 n = 0;
    if (liste.empty() || !NumeroQuestionFormuleObjet(parties[0], n) ||
        std::find(liste.begin(), liste.end(), n) == liste.end())
        return QStringLiteral("0");
    if (liste.size() > size_t(ElementsMaxListeCtrlFormules))
        Refuse(QStringLiteral("liste de plus de %1 éléments").arg(ElementsMaxListeCtrlFormules));
    QStringList entrees;
    for (qint32 numero : liste)
        if (Element(numero))
            entrees.append(QStringLiteral("[%1,%2]").arg(numero).arg(QuestionObjet(numero, nullptr, false)));
    return QStringLiteral("FmPosition(%1,[%2],%3,%4)")
        .arg(n)
        .arg(entrees.join(u','), descendant ? QStringLiteral("true") : QStringLiteral("false"),
             exAequo ? QStringLiteral("true") : QStringLiteral("false"));
}

QString TDVS_CtrlFormules::Rnb(const QString& Argument)
{
    const qsizetype p = PointVirguleFormuleObjet(Argument);
    if (p < 0)
        return QStringLiteral("0");
    const QString test = Argument.left(p).trimmed();
    QString testJs = ChaineJvsCtrlFormules(test);
    // The test named by a question is its answer's text, read as a test
    // when the respondent answers.
    bool dynamique = false;
    if (qint32 n = 0; QuestionTestRnb(test, n) && Element(n)) {
        bool multiple = false;
        testJs = QStringLiteral("(%1).t").arg(QuestionObjet(n, &multiple));
        if (multiple)
            OrdreChoix(n);
        dynamique = true;
    } else if (qint32 r = 0; test.startsWith(u'$') && EstEntier(test) && ::LitEntier(test, r)) {
        testJs = ChaineJvsCtrlFormules(QString::number(r));
    }
    QString liste = Argument.mid(p + 1).trimmed();
    if (liste.size() >= 2 && (liste.front() == u'"' || liste.front() == u'\'') &&
        liste.back() == liste.front())
        liste = liste.mid(1, liste.size() - 2).trimmed();
    QStringList parties = liste.split(u';');
    if (!parties.isEmpty() && parties.back().isEmpty())
        parties.removeLast();
    const qint32 borne = BorneQuestions();
    std::vector<qint32> numeros;
    for (const QString& partie : parties)
        for (qint32 n : ListeVariables(partie, borne))
            if (std::find(numeros.begin(), numeros.end(), n) == numeros.end())
                numeros.push_back(n);
    if (numeros.size() > size_t(ElementsMaxListeCtrlFormules))
        Refuse(QStringLiteral("liste de plus de %1 éléments").arg(ElementsMaxListeCtrlFormules));
    // A test of the text of a closed question with several answers holds
    // for one order of the answers and not another, unless the text could
    // not be two labels joined.
    const QString cle = MajusculeSansAccent(test);
    const bool testTexte = cle != QLatin1String("RQ") && cle != QLatin1String("NR") &&
                           cle != QLatin1String("NC") && !EstEntier(test);
    QString attendu = test;
    attendu.remove(u'"');
    QStringList questions;
    for (qint32 n : numeros) {
        if (!Element(n))
            continue;
        bool multiple = false;
        questions.append(QuestionObjet(n, &multiple));
        if (multiple &&
            (dynamique || (testTexte && (attendu.contains(QChar(0x00A4)) || attendu.contains(u'/')))))
            OrdreChoix(n);
    }
    return QStringLiteral("FmRnb(%1,[%2])").arg(testJs, questions.join(u','));
}

QString TDVS_CtrlFormules::TexteEcrit(qint32 NoQuestion, qint32 Regroupe)
{
    TObjetDV* element = Element(NoQuestion);
    if (!element)
        Refuse(QStringLiteral("la question %1 n'existe pas").arg(NoQuestion));
    if (InheritsFrom(element, QStringLiteral("TDVCalcul"))) {
        const QString texte = TexteReponse(NoQuestion);
        if (texte.isEmpty())
            Refuse(QStringLiteral("le texte de la question %1 n'a pas d'équivalent dans la page")
                       .arg(NoQuestion));
        return texte;
    }
    if (InheritsFrom(element, QStringLiteral("TDVTexte")))
        return Reference(NoQuestion, Lecture::Texte);
    std::unique_ptr<TVultarQuestion> question(element->GetVultarQuestion());
    if (auto* quali = dynamic_cast<TvultarQuali*>(question.get())) {
        QStringList libelles;
        for (const QString& libelle : quali->Getreponses().ToQStringList())
            libelles.append(ChaineJvsCtrlFormules(libelle));
        const QString valeur = Reference(NoQuestion, Lecture::Teste);
        if (quali->NbrRep == 1)
            return QStringLiteral("FmLibelle([%1],%2)").arg(libelles.join(u','), valeur);
        return QStringLiteral("FmQoMulti(%1,[%2],0,%3,%4).t")
            .arg(ChaineJvsCtrlFormules(element->NameHTML()), libelles.join(u','))
            .arg(Regroupe)
            .arg(ChaineJvsCtrlFormules(QString(QChar(0x00A4))));
    }
    if (auto* heure = dynamic_cast<TvultarHeure*>(question.get()))
        return QStringLiteral("FmTexteHeure(%1,%2,%3,%4)")
            .arg(Reference(NoQuestion, Lecture::Teste))
            .arg(Regroupe)
            .arg(heure->Format)
            .arg(ChaineJvsCtrlFormules(QString(RegionalSettings::Current().TimeSeparator)));
    if (auto* date = dynamic_cast<TvultarDate*>(question.get())) {
        // Under every grouping code, in the names and formats of the
        // regional settings the page is generated under.
        const QString texte = TexteDateJs(*date, Regroupe, Reference(NoQuestion, Lecture::Teste));
        if (texte.isEmpty())
            Refuse(
                QStringLiteral("le texte de la date %1 n'a pas d'équivalent dans la page").arg(NoQuestion));
        return texte;
    }
    if (dynamic_cast<TvultarQuanti*>(question.get())) {
        static const QRegularExpression motif(QStringLiteral("^%-?\\d*(?:\\.(\\d*))?[fF]$"));
        const QRegularExpressionMatch m = motif.match(question->Leformat);
        if (!m.hasMatch())
            Refuse(QStringLiteral("le format de la question %1 n'a pas d'équivalent dans la page")
                       .arg(NoQuestion));
        const int decimales = m.captured(1).isNull() ? 2 : std::min(m.captured(1).toInt(), 100);
        return QStringLiteral("FmTexteNombre(%1,%2,%3)")
            .arg(Reference(NoQuestion, Lecture::Teste))
            .arg(decimales)
            .arg(ChaineJvsCtrlFormules(QString(RegionalSettings::Current().DecimalSeparator)));
    }
    Refuse(QStringLiteral("la question %1 n'a pas de texte que la page sache lire").arg(NoQuestion));
}

QString TDVS_CtrlFormules::QuestionObjet(qint32 NoQuestion, bool* Multiple, bool AvecTexte)
{
    const QString objet = QuestionObjetSurRoute(NoQuestion, Multiple, AvecTexte);
    TObjetDV* element = Element(NoQuestion);
    // A computed question reads its route itself; a question without
    // display condition is on the route of whoever sees the page.
    if (InheritsFrom(element, QStringLiteral("TDVCalcul")) || !element->AffichageConditionnel())
        return objet;
    return QStringLiteral("FmQoRoute(%1,%2,%3)")
        .arg(element->NoVulQuestion())
        .arg(ChaineJvsCtrlFormules(element->GetZoneIdx()), objet);
}

QString TDVS_CtrlFormules::QuestionObjetSurRoute(qint32 NoQuestion, bool* Multiple, bool AvecTexte)
{
    if (Multiple)
        *Multiple = false;
    TObjetDV* element = Element(NoQuestion);
    if (!element)
        Refuse(QStringLiteral("la question %1 n'existe pas").arg(NoQuestion));
    std::unique_ptr<TVultarQuestion> question(element->GetVultarQuestion());
    if (!question)
        Refuse(QStringLiteral("la question %1 n'a pas de valeur que la page sache lire").arg(NoQuestion));
    const QString texte =
        AvecTexte ? TexteEcrit(NoQuestion, RegroupeFormule(*question)) : QStringLiteral("\"\"");
    if (auto* calcul = dynamic_cast<TvultarCalcul*>(question.get())) {
        // Without a value it is not concerned; a sound leaves it unanswered.
        if (SupprimeBlancs(MajusculeSansAccent(calcul->Formule())).contains(QLatin1String("@SON(")))
            return QStringLiteral("FmQo(false,false,0,\"\",[],null)");
        const QString valeur = ValeurCalculee(element, FLNode->IndexOfNoVulQuestionRef(NoQuestion, FSender));
        return QStringLiteral("(function(v,t){return FmQo(v!==null,v===null,FmZero(v),t,[],null);})(%1,%2)")
            .arg(valeur, texte);
    }
    if (auto* quali = dynamic_cast<TvultarQuali*>(question.get())) {
        // The value of a closed answer by the question's own reading.
        const bool lineaire = quali->Typereal == TQualireal::TRQLineaire;
        if (!lineaire && quali->Typereal != TQualireal::TQRNormal)
            Refuse(QStringLiteral(
                       "la valeur de la question %1 selon ses scores n'a pas d'équivalent dans la page")
                       .arg(NoQuestion));
        const QString valeur = Reference(NoQuestion, Lecture::Teste);
        if (quali->NbrRep != 1) {
            // Its whole text follows the order the answers were chosen in,
            // where the page knows that order.
            QString ordre = QStringLiteral("null");
            try {
                ordre = OrdreChoix(NoQuestion);
            } catch (const RefusCtrlFormules&) {
                if (Multiple)
                    *Multiple = true;
            }
            QStringList libelles;
            for (const QString& libelle : quali->Getreponses().ToQStringList())
                libelles.append(ChaineJvsCtrlFormules(libelle));
            return QStringLiteral("FmQoMulti(%1,[%2],%3,%4,%5,%6)")
                .arg(ChaineJvsCtrlFormules(element->NameHTML()), libelles.join(u','))
                .arg(lineaire ? 1 : 0)
                .arg(quali->regroupe)
                .arg(ChaineJvsCtrlFormules(QString(QChar(0x00A4))), ordre);
        }
        return QStringLiteral("FmQo(EstRepondu(%1),false,%2,%3,EstRepondu(%1)?[Number(%1)]:[],null)")
            .arg(valeur, lineaire ? QStringLiteral("FmZero(%1)").arg(valeur) : QStringLiteral("1"), texte);
    }
    if (InheritsFrom(element, QStringLiteral("TDVTexte"))) {
        // A text's value is its length.
        if (question->regroupe != 0)
            Refuse(QStringLiteral("la valeur du texte %1 n'a pas d'équivalent dans la page").arg(NoQuestion));
        return QStringLiteral("FmQo(FmTexte(%1)!==\"\",false,FmTexte(%1).length,FmTexte(%1),[],null)")
            .arg(Reference(NoQuestion, Lecture::Texte));
    }
    const QString valeur = Reference(NoQuestion, Lecture::Teste);
    // A number holds the answer number it equals.
    const QString numeros = dynamic_cast<TvultarQuanti*>(question.get())
                                ? QStringLiteral("EstRepondu(%1)?[FmNum(%1)]:[]").arg(valeur)
                                : QStringLiteral("[]");
    return QStringLiteral("FmQo(EstRepondu(%1),false,FmZero(%1),%2,%3,null)").arg(valeur, texte, numeros);
}

QString TestReponduJvs(const TDVS_ValVar& Variables)
{
    // An answer of 0 is an answer: the truth of the value would switch the
    // control off for it ("V1>0" let 0 through).
    QString test;
    for (int v = 0; v < Variables.Count(); ++v) {
        const QString repondu = Format(QStringLiteral("EstRepondu(%s)"), {Variables[v]});
        test = v == 0 ? repondu : Format(QStringLiteral("%s && %s"), {test, repondu});
    }
    return test.isEmpty() ? QStringLiteral("true") : test;
}
