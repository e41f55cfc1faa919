// The one judgement of whether a formula is read at all, shared by data entry
// (the outermost tree raises the reason) and by the page's translation (which
// reports it and leaves the formula out). It walks the text as the page's
// translation does, every branch and argument included, so that both sides
// refuse the same formulas with the same words whatever the answers.
#include "questionnaire/tarbre.h"

#include "base/numberfunctions.h"
#include "base/streamio.h"
#include "base/textfunctions.h"
#include "questionnaire/formulafunctions.h"
#include "questionnaire/tvultarformule.h"

#include <QList>
#include <QStringList>

#include <array>

#include <cmath>
#include <initializer_list>

namespace {

// No questionnaire has this many questions in one list.
constexpr int ElementsMaxListeRefus = 1000;

struct RefusLectureFormule
{
    QString raison;
};

bool ParenthesesAssortiesRefus(const QString& s)
{
    int profondeur = 0;
    for (QChar c : s) {
        if (c == u'(')
            ++profondeur;
        else if (c == u')' && --profondeur < 0)
            return false;
    }
    return profondeur == 0;
}

// Whether the "(" at `ouvrante` closes on the last character of the text.
bool FermeeAuBoutRefus(const QString& s, qsizetype ouvrante)
{
    int profondeur = 0;
    for (qsizetype i = ouvrante; i < s.size(); ++i) {
        if (s[i] == u'(')
            ++profondeur;
        else if (s[i] == u')' && --profondeur == 0)
            return i == s.size() - 1;
    }
    return false;
}

// The pieces between the ";" that stand outside parentheses.
QStringList ArgumentsRefus(const QString& s)
{
    QStringList pieces;
    int profondeur = 0;
    qsizetype debut = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == u'(')
            ++profondeur;
        else if (c == u')')
            --profondeur;
        else if (profondeur == 0 && c == u';') {
            pieces.append(s.mid(debut, i - debut));
            debut = i + 1;
        }
    }
    pieces.append(s.mid(debut));
    return pieces;
}

qint32 ChiffresRefus(const QString& t)
{
    qsizetype fin = 0;
    while (fin < t.size() && t[fin].unicode() >= u'0' && t[fin].unicode() <= u'9')
        ++fin;
    bool ok = false;
    const qint32 n = t.left(fin).toInt(&ok);
    return ok ? n : 0;
}

bool CommenceRefus(const QString& cle, std::initializer_list<const char*> formes)
{
    for (const char* forme : formes)
        if (cle.startsWith(QLatin1String(forme)))
            return true;
    return false;
}

// Stand for the conditionals already looked at, as in the page's
// translation: the n-th is 0xE000 + n.
constexpr char16_t kMarqueConditionnelle = 0xE000;

bool EstMarqueRefus(QChar c)
{
    return c.unicode() >= kMarqueConditionnelle && c.unicode() < 0xF000;
}

// A branch as data entry puts it in the place of its conditional: in
// parentheses when it holds an operator.
QString BrancheEnPlaceRefus(const QString& branche)
{
    const QString b = NormaliseFormule(branche);
    QString g, d;
    for (QChar op : QStringLiteral("+-*/^"))
        if (CoupeSurOperateur(QString(op), b, g, d))
            return u'(' + b + u')';
    return b;
}

class LecteurRefus
{
public:
    explicit LecteurRefus(const TQuestionExiste& existe) : FExiste(existe) {}

    void Condition(const QString& Texte);
    void Expression(const QString& Texte);

private:
    class Niveau
    {
    public:
        explicit Niveau(LecteurRefus& l) : FLecteur(l)
        {
            if (++FLecteur.FNiveaux > TramesFormuleMax)
                FLecteur.Refuse(MessageFormuleTropImbriquee());
        }
        ~Niveau() { --FLecteur.FNiveaux; }
        Niveau(const Niveau&) = delete;
        Niveau& operator=(const Niveau&) = delete;

    private:
        LecteurRefus& FLecteur;
    };

    [[noreturn]] void Refuse(const QString& raison) { throw RefusLectureFormule{raison}; }
    QString SansConditionnelles(const QString& Texte);
    void ExpressionOuZero(const QString& Texte)
    {
        if (!TrimCtl(Texte).isEmpty())
            Expression(Texte);
    }
    void Feuille(const QString& Texte);
    void Bibliotheque(const QString& Reste);
    void Liste(const QString& Cle);
    // The texts a branch leaves in its place once every conditional it is
    // made of is decided.
    static void BranchesFinales(const QString& Branche, QStringList& Finales);
    void Question(qint32 n, bool ecran)
    {
        if (FExiste && !FExiste(n, ecran))
            Refuse(MessageQuestionInexistante(n));
    }

    const TQuestionExiste& FExiste;
    int FNiveaux = 0;
    // The then- and else-branches of each conditional, as data entry puts
    // them in its place.
    QList<std::array<QString, 2>> FBranches;
};

void LecteurRefus::Condition(const QString& Texte)
{
    Niveau niveau(*this);
    const QString s = NormaliseFormule(Texte);
    if (s.isEmpty())
        Refuse(QStringLiteral("condition vide"));
    const QString u = MajusculeSansAccent(s);
    struct Logique
    {
        QLatin1String mot;
        bool non;
    };
    static const Logique logiques[] = {
        {QLatin1String("@NON("), true},  {QLatin1String("NON("), true},  {QLatin1String("@NOT("), true},
        {QLatin1String("NOT("), true},   {QLatin1String("@ET("), false}, {QLatin1String("ET("), false},
        {QLatin1String("@AND("), false}, {QLatin1String("AND("), false}, {QLatin1String("@OU("), false},
        {QLatin1String("OU("), false},   {QLatin1String("@OR("), false}, {QLatin1String("OR("), false}};
    for (const Logique& l : logiques) {
        if (!u.startsWith(l.mot))
            continue;
        const qsizetype ouvrante = l.mot.size() - 1;
        // Data entry would read what follows the call as part of its last
        // argument.
        if (!FermeeAuBoutRefus(s, ouvrante))
            Refuse(QStringLiteral("texte après « %1...) »").arg(s.left(ouvrante)));
        const QString interieur = s.mid(ouvrante + 1, s.size() - ouvrante - 2);
        if (l.non) {
            Condition(interieur);
            return;
        }
        // An empty argument (or none) would be a false comparison of 0 with
        // 1 in data entry, and ET() true.
        for (const QString& argument : ArgumentsRefus(interieur)) {
            if (TrimCtl(argument).isEmpty())
                Refuse(QStringLiteral("argument vide dans « %1 »").arg(s.left(ouvrante)));
            Condition(argument);
        }
        return;
    }

    QString gauche, signe, droite;
    CoupeComparaison(s, gauche, signe, droite);
    if (TrimCtl(gauche).isEmpty())
        Refuse(QStringLiteral("comparaison sans membre gauche"));
    // «V1!=5» is cut at its «=», and «V1!» reads as V1: the formula would
    // mean the opposite of what was typed.
    if (!signe.isEmpty() && TrimCtl(gauche).endsWith(u'!'))
        Refuse(QStringLiteral("opérateur de comparaison « !%1 » inconnu").arg(signe));
    if (signe.isEmpty()) {
        Expression(gauche);
        return;
    }
    static const QStringList signes = {QStringLiteral("="), QStringLiteral("<>"), QStringLiteral("<"),
                                       QStringLiteral(">"), QStringLiteral("<="), QStringLiteral(">=")};
    // «=<» or «==» would always be false, and a second comparison would be
    // read as a leaf whose value has nothing to do with it («V1<V2<V3» is
    // V1<V2 to data entry).
    if (!signes.contains(signe))
        Refuse(QStringLiteral("opérateur de comparaison « %1 » inconnu").arg(signe));
    QString g2, s2, d2;
    CoupeComparaison(droite, g2, s2, d2);
    if (!s2.isEmpty())
        Refuse(QStringLiteral("comparaisons enchaînées"));
    const QString d = droite.isEmpty() ? QStringLiteral("1") : droite;
    // Sides compared as texts hold a literal or a question; they name
    // questions only as texts do.
    if (EstLitteralFormule(NormaliseFormule(TrimCtl(gauche))) ||
        EstLitteralFormule(NormaliseFormule(TrimCtl(d))))
        return;
    Expression(gauche);
    Expression(d);
}

QString LecteurRefus::SansConditionnelles(const QString& Texte)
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
        int profondeur = 0;
        qsizetype fermante = ouvrante;
        for (; fermante < s.size(); ++fermante) {
            if (s[fermante] == u'(')
                ++profondeur;
            else if (s[fermante] == u')' && --profondeur == 0)
                break;
        }
        const QStringList arguments = ArgumentsRefus(s.mid(ouvrante + 1, fermante - ouvrante - 1));
        // Data entry would take a missing branch as 0, and a fourth part as
        // the end of the else-branch.
        if (arguments.size() != 3)
            Refuse(QStringLiteral("« %1 » attend trois arguments").arg(s.mid(p, longueur - 1)));
        for (const QString& a : arguments)
            if (TrimCtl(a).isEmpty())
                Refuse(QStringLiteral("argument vide dans « %1 »").arg(s.mid(p, longueur - 1)));
        Condition(arguments[0]);
        Expression(arguments[1]);
        Expression(arguments[2]);
        const QChar marque(char16_t(kMarqueConditionnelle + FBranches.size() % 0x1000));
        FBranches.append({BrancheEnPlaceRefus(arguments[1]), BrancheEnPlaceRefus(arguments[2])});
        s = s.left(p) + marque + s.mid(fermante + 1);
    }
}

void LecteurRefus::Expression(const QString& Texte)
{
    Niveau niveau(*this);
    const QString s = NormaliseFormule(SansConditionnelles(Texte));
    if (EstLitteralFormule(s))
        return;
    for (QChar op : QStringLiteral("+-*/^")) {
        QString gauche, droite;
        if (!CoupeSurOperateur(QString(op), s, gauche, droite))
            continue;
        const bool signe = op == u'+' || op == u'-';
        // Data entry would take the missing operand as 0.
        if (TrimCtl(gauche).isEmpty() && !signe)
            Refuse(QStringLiteral("« %1 » sans membre gauche").arg(op));
        if (TrimCtl(droite).isEmpty())
            Refuse(QStringLiteral("« %1 » sans membre droit").arg(op));
        if (!TrimCtl(gauche).isEmpty())
            Expression(gauche);
        Expression(droite);
        return;
    }
    Feuille(s);
}

void LecteurRefus::Feuille(const QString& Texte)
{
    const QString t = TrimCtl(Texte);
    if (t.isEmpty())
        Refuse(QStringLiteral("valeur manquante"));
    if (t.size() == 1 && EstMarqueRefus(t.front()))
        return;
    if (t.compare(QLatin1String("PI"), Qt::CaseInsensitive) == 0)
        return;
    const double v = ChaineVersReel(t);
    if (std::isfinite(v) && (v != 0 || EstEntier(t)))
        return;
    const qsizetype ouvrante = t.indexOf(u'(');
    if (ouvrante >= 0 && t.endsWith(u')')) {
        QString nom = t.left(ouvrante);
        while (nom.endsWith(u' '))
            nom.chop(1);
        nom = nom.toUpper();
        const QString argument = t.mid(ouvrante + 1, t.size() - ouvrante - 2);
        if (nom == QLatin1String("MOD") || nom == QLatin1String("@MOD") || nom == QLatin1String("DIV") ||
            nom == QLatin1String("@DIV")) {
            QString gauche, droite;
            if (!CoupeSurDernierSeparateur(u';', argument, gauche, droite)) {
                Bibliotheque(t);
                return;
            }
            ExpressionOuZero(gauche);
            ExpressionOuZero(droite);
            return;
        }
        static const QStringList fonctions = {
            QStringLiteral("ABS"), QStringLiteral("SQR"), QStringLiteral("SQRT"),
            QStringLiteral("LOG"), QStringLiteral("LN"),  QStringLiteral("EXP"),
            QStringLiteral("SIN"), QStringLiteral("COS"), QStringLiteral("TAN")};
        if (fonctions.contains(nom)) {
            ExpressionOuZero(argument);
            return;
        }
    }
    Bibliotheque(t);
}

void LecteurRefus::Liste(const QString& Cle)
{
    // Data entry puts the branch chosen in the place of a conditional before
    // it reads the list. Where the list's reading of the text so made is not
    // the reading with the conditional kept whole (a branch holding a range
    // or a separator, or a question the reading would join to the text
    // beside it), the items depend on the answers.
    const QStringList entiers = ElementsListeFormule(Cle);
    for (qsizetype i = Cle.indexOf(u'(') + 1; i > 0 && i < Cle.size(); ++i) {
        const QChar c = Cle[i];
        if (!EstMarqueRefus(c) || c.unicode() - kMarqueConditionnelle >= FBranches.size())
            continue;
        QStringList branches;
        for (const QString& branche : FBranches[c.unicode() - kMarqueConditionnelle])
            BranchesFinales(branche, branches);
        for (const QString& branche : branches) {
            const QString b = CleFormule(branche);
            QStringList attendus = entiers;
            for (QString& element : attendus)
                element.replace(c, b);
            if (ElementsListeFormule(Cle.left(i) + b + Cle.mid(i + 1)) != attendus)
                Refuse(QStringLiteral("condition dans la liste de « %1 »").arg(Cle.left(Cle.indexOf(u'('))));
        }
    }
    const QStringList& elements = entiers;
    if (elements.size() > ElementsMaxListeRefus)
        Refuse(QStringLiteral("liste de plus de %1 éléments").arg(ElementsMaxListeRefus));
    for (const QString& element : elements)
        ExpressionOuZero(element);
}

void LecteurRefus::BranchesFinales(const QString& Branche, QStringList& Finales)
{
    const QString b = TrimCtl(Branche);
    qsizetype longueur = 0;
    if (ChercheConditionnelle(MajusculeSansAccent(b), longueur) == 0 && b.endsWith(u')')) {
        const QString interieur = b.mid(longueur, b.size() - longueur - 1);
        int profondeur = 0;
        bool fermeeAvant = false;
        for (qsizetype i = longueur - 1; i < b.size() - 1; ++i) {
            if (b[i] == u'(')
                ++profondeur;
            else if (b[i] == u')' && --profondeur == 0)
                fermeeAvant = true;
        }
        const QStringList arguments = ArgumentsRefus(interieur);
        if (!fermeeAvant && arguments.size() == 3) {
            BranchesFinales(BrancheEnPlaceRefus(arguments[1]), Finales);
            BranchesFinales(BrancheEnPlaceRefus(arguments[2]), Finales);
            return;
        }
    }
    Finales.append(Branche);
}

// The forms of the formula function library, in its order; only those that
// hold formulas or name questions by value are looked into.
void LecteurRefus::Bibliotheque(const QString& Reste)
{
    {
        TVultarFormule texte(nullptr);
        QString resultat;
        if (texte.TraitementFormule(Reste.trimmed(), resultat))
            return;
    }
    const QString cle = CleFormule(Reste);
    if (CommenceRefus(cle, {"CNUM"}))
        return;
    if (CommenceRefus(cle, {"FRAC", "DEC", "INT", "ENT"})) {
        Bibliotheque(ArgumentFeuilleFormule(cle));
        return;
    }
    if (CommenceRefus(cle, {"SUPERIEUR", "HIGHER"})) {
        Liste(cle);
        return;
    }
    if (CommenceRefus(cle, {"ALEA", "RAND"}))
        return;
    if (CommenceRefus(cle, {"INFERIEUR", "LOWER", "MOYENNE", "@MOYENNE", "MEAN", "@MEAN", "SOMME", "@SOMME",
                            "SUM", "@SUM"})) {
        Liste(cle);
        return;
    }
    if (CommenceRefus(cle, {"REPONDU", "ANSWERED"})) {
        QString argument = cle.mid(cle.indexOf(u'(') + 1);
        if (argument.startsWith(u'V'))
            argument.remove(0, 1);
        Question(ChiffresRefus(argument), false);
        return;
    }
    if (CommenceRefus(cle, {"MIN", "@MIN"})) {
        Liste(cle);
        return;
    }
    if (CommenceRefus(cle, {"SCOREMAX"}))
        return;
    if (CommenceRefus(cle, {"MAX", "@MAX"})) {
        Liste(cle);
        return;
    }
    if (CommenceRefus(cle, {"MAJUSCULE", "UPPERCASE", "MINUSCULE", "LOWERCASE", "NBCAR", "NBCHAR",
                            "QUANTIEME", "MDAY", "&"}))
        return;
    if (cle == QLatin1String("@HEURE") || cle == QLatin1String("@HOUR") ||
        cle.contains(QLatin1String("@DATE")) || cle.contains(QLatin1String("VIDE")) ||
        cle.contains(QLatin1String("EMPTY")))
        return;
    if (cle == QLatin1String("SECONDES") || cle == QLatin1String("SECONDS") || cle == QLatin1String("J") ||
        cle == QLatin1String("D") || cle == QLatin1String("M") || cle == QLatin1String("A") ||
        cle == QLatin1String("Y") || cle.startsWith(QLatin1String("NR")))
        return;
    if (cle.startsWith(u'V')) {
        // A "V" without a number ("VRAI" among others) is -1 on both sides.
        const qint32 n = ChiffresRefus(cle.mid(1));
        if (n != 0 || cle.mid(1).startsWith(u'0'))
            Question(n, true);
    }
}

} // namespace

QString MessageQuestionInexistante(qint32 n)
{
    return QStringLiteral("la question %1 n'existe pas").arg(n);
}

QString RefusLecture(const QString& texte, bool Condition, const TQuestionExiste& existe)
{
    if (const QString refus = RefusFormule(texte); !refus.isEmpty())
        return refus;
    if (!ParenthesesAssortiesRefus(texte))
        return QStringLiteral("parenthèses non appariées");
    try {
        LecteurRefus lecteur(existe);
        // An empty formula is worth 0 to data entry, as an empty argument.
        if (Condition)
            lecteur.Condition(texte);
        else if (!TrimCtl(texte).isEmpty())
            lecteur.Expression(texte);
    } catch (const RefusLectureFormule& r) {
        return r.raison;
    }
    return QString();
}
