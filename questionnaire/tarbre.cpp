#include "questionnaire/tarbre.h"

#include "base/numberfunctions.h"
#include "base/streamio.h"
#include "base/textfunctions.h"
#include "platform/exception.h"
#include "questionnaire/entreesformule.h"
#include "questionnaire/tlectureformule.h"
#include "questionnaire/valeurmanquante.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

constexpr long double kManquante = ValeurManquante();
const QString kOperateurs = QStringLiteral("+-*/^");

// Formulas are parsed and evaluated recursively (operator chains, nested
// functions and conditions), and every operator node keeps its whole text. A
// formula is checked against the shared bounds before it is read
// (RefusFormule); within them nesting stays far below this frame count,
// which still bounds a chain of operators (each one more level of the
// tree), with the same words as the nesting bound. The page's translation
// applies the same count.
constexpr int kProfondeurMax = TramesFormuleMax;
thread_local int gProfondeur = 0;

// A conditional's branch as it replaces the call: it keeps its own
// precedence where it holds an operator («SI(c;a+b;0)*2» is (a+b)*2), and
// the text after the call is only trimmed, so a conditional nested in
// parentheses keeps its ")". A bare branch is inserted as it is, so texts
// built around it still read.
QString Remplacement(const QString& branche)
{
    QString g, d;
    bool aOperateur = false;
    const TLectureFormule lectureBranche(branche);
    for (QChar op : kOperateurs)
        aOperateur = aOperateur || lectureBranche.CoupeSurOperateur(QStringView(&op, 1), g, d);
    return aOperateur ? QStringLiteral("(") + branche + QStringLiteral(")") : branche;
}

} // namespace

QString MessageFormuleTropImbriquee()
{
    return QStringLiteral("Formule trop imbriquée (plus de %1 niveaux)").arg(ProfondeurFormuleMax);
}

namespace {

class GardeProfondeur
{
public:
    GardeProfondeur()
    {
        if (++gProfondeur > kProfondeurMax) {
            --gProfondeur;
            throw ERefusFormule(MessageFormuleTropImbriquee());
        }
    }
    ~GardeProfondeur() { --gProfondeur; }
    GardeProfondeur(const GardeProfondeur&) = delete;
    GardeProfondeur& operator=(const GardeProfondeur&) = delete;
};

// Trim, strip enclosing parentheses, then drop a stray closing one. Blanks
// inside the parentheses go too, so «( (a) )» is a. Parentheses within
// quoted texts are text.
QString Normalise(const QString& texte)
{
    QString s = TrimCtl(texte);
    while (s.size() >= 2 && s.front() == QLatin1Char('(') && s.back() == QLatin1Char(')')) {
        // Stripped unless the "(" at the start is closed before the last
        // character.
        const qsizetype fermante = TLectureFormule(s).Fermeture(0);
        if (fermante >= 0 && fermante < s.size() - 1)
            break;
        s = TrimCtl(s.mid(1, s.size() - 2));
    }
    if (s.endsWith(QLatin1Char(')'))) {
        const TLectureFormule lecture(s);
        if (!lecture.DansTexte(s.size() - 1) && lecture.ProfondeurA(s.size()) != 0)
            s.chop(1);
    }
    return s;
}

// The runtime's real power: integral exponents by repeated squaring, the rest
// through exp and ln.
double Puissance(double base, double exposant)
{
    if (exposant == 0)
        return 1;
    if (base == 0 && exposant > 0)
        return 0;
    if (std::floor(exposant) == exposant && std::fabs(exposant) <= 2147483647.0) {
        const qint64 e = static_cast<qint64>(exposant);
        quint64 n = static_cast<quint64>(e < 0 ? -e : e);
        double resultat = 1;
        double x = base;
        while (n != 0) {
            if (n & 1)
                resultat *= x;
            n >>= 1;
            if (n != 0)
                x *= x;
        }
        return e < 0 ? 1 / resultat : resultat;
    }
    return std::exp(exposant * std::log(base));
}

// Nearest 64-bit integer, ties to even; false when out of range.
bool VersEntier64(long double v, qint64& resultat)
{
    const long double r = std::nearbyint(v);
    if (!(r >= -9223372036854775808.0L && r < 9223372036854775808.0L))
        return false;
    resultat = static_cast<qint64>(r);
    return true;
}

// Beyond the range of a stored value (a double) is as impossible as an
// infinity: the page, which computes in doubles, gets the missing value too.
long double Fini(long double v)
{
    return std::isfinite(static_cast<double>(v)) ? v : kManquante;
}

// A conditional's branch not taken, and where the branch taken stands in
// the text (0-based, end exclusive).
struct NonPrise
{
    qsizetype debut = 0;
    qsizetype fin = 0;
    QString branche;
};

// The text normalised as each pass of `Init` normalises it, the places of
// the branches taken following it.
QString Normalisee(const QString& texte, std::vector<NonPrise>& nonPrises)
{
    const QString sansRetours = SupprimeRetours(texte);
    const QString s = Normalise(sansRetours);
    if (nonPrises.empty() || s == texte)
        return s;
    // Line breaks go wherever they are; the rest only trims the ends.
    std::vector<qsizetype> avant(size_t(texte.size()) + 1, 0);
    qsizetype retires = 0;
    for (qsizetype i = 0; i <= texte.size();) {
        avant[size_t(i)] = i - retires;
        if (i + 1 < texte.size() && texte[i] == QLatin1Char('\r') && texte[i + 1] == QLatin1Char('\n')) {
            avant[size_t(i) + 1] = i - retires;
            retires += 2;
            i += 2;
        } else {
            ++i;
        }
    }
    qsizetype debut = 0;
    while (debut + s.size() <= sansRetours.size() && QStringView(sansRetours).mid(debut, s.size()) != s)
        ++debut;
    const auto place = [&](qsizetype i) {
        return qBound<qsizetype>(0, avant[size_t(qBound<qsizetype>(0, i, texte.size()))] - debut, s.size());
    };
    for (NonPrise& n : nonPrises) {
        n.debut = place(n.debut);
        n.fin = place(n.fin);
    }
    return s;
}

// Where a branch not taken is read, in `texte` with every conditional
// decided: a branch standing as an operand reads alone what it reads in its
// text. Within a call (an item of a list is read as the list reads it,
// «V3V4» two items, «V1:SI(...)» a range) it is read in that call, the
// innermost one, where it would stand: the text of the call before it
// (`avant`) and after it (`apres`). The call holds no other conditional any
// more, so each branch costs one reading of its call however many
// conditionals stand side by side. False when it stands in no call.
bool ContexteNonPrise(const QString& texte, const NonPrise& n, QString& avant, QString& apres)
{
    const TLectureFormule lecture(texte);
    const int profondeur = n.debut <= texte.size() ? lecture.ProfondeurA(n.debut) : 0;
    if (profondeur <= 0)
        return false;
    qsizetype ouvrante = -1;
    for (const TLectureFormule::Piece& piece : lecture.Pieces())
        if (piece.debut < n.debut && piece.genre == TLectureFormule::Genre::Ouvrante &&
            piece.profondeur == profondeur - 1)
            ouvrante = piece.debut;
    if (ouvrante < 0)
        return false;
    qsizetype nom = ouvrante;
    while (nom > 0 && (texte[nom - 1].isLetterOrNumber() || texte[nom - 1] == QLatin1Char('@') ||
                       texte[nom - 1] == QLatin1Char('_') || texte[nom - 1] == QLatin1Char('.')))
        --nom;
    const qsizetype fermante = lecture.Fermeture(ouvrante);
    const qsizetype fin = fermante >= n.fin ? fermante + 1 : texte.size();
    avant = texte.mid(nom, n.debut - nom);
    apres = texte.mid(n.fin, fin - n.fin);
    return true;
}

} // namespace

qsizetype ChercheConditionnelle(const QString& Plie, qsizetype& Longueur)
{
    const TLectureFormule lecture(Plie);
    for (const QStringView mot : {u"@SI(", u"SI(", u"@IF(", u"IF("}) {
        const qsizetype p = lecture.Cherche(mot);
        if (p >= 0) {
            Longueur = mot.size();
            return p;
        }
    }
    Longueur = 0;
    return -1;
}

TArbre::~TArbre() = default;

void TArbre::clear()
{
    FArgG.reset();
    FArgD.reset();
    FEnErreur = false;
    FNumErreur = 0;
}

void TArbre::Init(const QString& Formule)
{
    GardeProfondeur garde;
    clear();
    Operateur = QChar();
    // The whole formula is judged once, by the outermost reader, branches it
    // will not take included; the parts it then reads lie within it.
    if (gProfondeur == 1 && !TReleveEntrees::LectureSansRefus())
        if (const QString refus = RefusLecture(Formule, false, Existence(), FeuillesDeLaBibliotheque());
            !refus.isEmpty())
            throw ERefusFormule(refus);
    QString s = TrimCtl(Formule);

    // Conditionals are decided now and replaced by the chosen branch. Each
    // pass removes the keyword, so the text shrinks and the loop ends.
    // Surveyed, each branch not taken is read once the whole text is
    // decided, where the branch taken stands (`NonPrises`).
    const bool releve = TReleveEntrees::EnCours();
    TReleveEntrees::NoteLecture();
    std::vector<NonPrise> nonPrises;
    // What a formula reads is what its evaluation reads whatever the
    // answers: surveyed, each branch not taken is read too, in the text it
    // would stand in, every other conditional decided as it is now (or, a
    // conditional refused on the way, as far as the text was decided).
    const auto litNonPrises = [&] {
        for (const NonPrise& nonPrise : nonPrises) {
            QString avant, apres;
            const bool dansUnAppel = ContexteNonPrise(s, nonPrise, avant, apres);
            LitBrancheNonPrise(avant, nonPrise.branche, apres, dansUnAppel);
        }
    };
    qsizetype longueur = 0;
    try {
        while (ChercheConditionnelle(MajusculeSansAccent(s), longueur) >= 0) {
            s = Normalisee(s, nonPrises);
            const qsizetype p = ChercheConditionnelle(MajusculeSansAccent(s), longueur);
            if (p < 0)
                break;

            // Condition, then-branch and else-branch; the ")" that closes the
            // call ends whichever argument is being read.
            QString arguments[3];
            int n = 0;
            int profondeur = 0;
            qsizetype i = p + longueur;
            qsizetype debutArg = i;
            qsizetype finAppel = s.size();
            const TLectureFormule lecture(s);
            for (; i < s.size(); ++i) {
                if (lecture.DansTexte(i))
                    continue;
                const QChar c = s[i];
                if (c == QLatin1Char('(')) {
                    ++profondeur;
                } else if (c == QLatin1Char(')')) {
                    if (profondeur == 0) {
                        finAppel = i + 1;
                        break;
                    }
                    --profondeur;
                } else if (c == QLatin1Char(';') && profondeur == 0 && n < 2) {
                    arguments[n++] = s.mid(debutArg, i - debutArg);
                    debutArg = i + 1;
                }
            }
            arguments[n] = s.mid(debutArg, i - debutArg);

            const bool vrai = Teste(arguments[0]);
            const QString prise = Remplacement(Normalise(vrai ? arguments[1] : arguments[2]));
            const QString apres = TrimCtl(s.mid(finAppel));
            if (releve) {
                // Conditionals are found leftmost first: one found now lies
                // after the branches placed before it, or within one of them.
                const qsizetype ecart = p + prise.size() + apres.size() - s.size();
                for (NonPrise& placee : nonPrises)
                    if (placee.fin > p)
                        placee.fin += ecart;
                nonPrises.push_back({p, p + prise.size(), Normalise(vrai ? arguments[2] : arguments[1])});
            }
            s = s.left(p) + prise + apres;
        }
    } catch (const Exception&) {
        litNonPrises();
        throw;
    }

    s = Normalisee(s, nonPrises);
    Reste = s;
    litNonPrises();

    const TLectureFormule lecture(s);
    if (lecture.EstTexteSeul())
        return; // quoted literal

    for (QChar op : kOperateurs) {
        QString gauche, droite;
        if (lecture.CoupeSurOperateur(QStringView(&op, 1), gauche, droite)) {
            FArgG = std::make_unique<TArbre>();
            FArgD = std::make_unique<TArbre>();
            FArgG->FonCalcule = FonCalcule;
            FArgD->FonCalcule = FonCalcule;
            FArgG->FonTexte = FonTexte;
            FArgD->FonTexte = FonTexte;
            FArgG->Init(gauche);
            FArgD->Init(droite);
            Operateur = op;
            return;
        }
    }
}

long double TArbre::Calcule()
{
    if (!FonCalcule)
        throw Exception(QStringLiteral("On calcule obligatoire"));
    GardeProfondeur garde;
    FEnErreur = false;
    FNumErreur = 0;
    if (Operateur.isNull() || !FArgG || !FArgD)
        return CalculeFeuille();

    long double g = FArgG->Calcule();
    long double d = FArgD->Calcule();
    const TArbre* source = FArgG->FEnErreur ? FArgG.get() : FArgD.get();
    FEnErreur = source->FEnErreur;
    FNumErreur = source->FNumErreur;
    if (g == kManquante)
        g = 0;
    if (d == kManquante)
        d = 0;

    // Each operation is done on doubles, as values are stored and as the page
    // computes: 0.01+3-3 is the same number on both sides.
    const double a = static_cast<double>(g);
    const double b = static_cast<double>(d);
    double r;
    switch (Operateur.unicode()) {
    case u'*':
        r = a * b;
        break;
    case u'-':
        r = a - b;
        break;
    case u'^':
        r = Puissance(a, b);
        break;
    case u'/':
        if (b != 0) {
            r = a / b;
        } else {
            FEnErreur = true;
            FNumErreur = 1;
            r = (CalculAZero && a == 0) ? 0 : static_cast<double>(kManquante);
        }
        break;
    default:
        r = a + b;
        break;
    }
    // An overflow or an impossible power (negative base, fractional
    // exponent) is a missing value rather than an infinity or a NaN that
    // would be stored as an answer.
    return Fini(r);
}

bool TArbre::QuestionExiste(qint32, bool) const
{
    return true;
}

TQuestionExiste TArbre::Existence() const
{
    return [this](qint32 n, bool ecran) { return QuestionExiste(n, ecran); };
}

double TArbre::DoCalcule()
{
    double valeur = 0;
    FonCalcule(Qui ? Qui : this, Reste, valeur);
    return valeur;
}

void TArbre::LitBrancheNonPrise(const QString& avant, const QString& branche, const QString& apres,
                                bool dansUnAppel)
{
    if (dansUnAppel) {
        try {
            CalculeSousArbre(avant + Remplacement(branche) + apres);
            return;
        } catch (const Exception&) {
        }
    }
    try {
        CalculeSousArbre(branche);
    } catch (const Exception&) {
        // A branch that cannot be worked out has been read as far as it goes.
    }
}

long double TArbre::CalculeSousArbre(const QString& texte)
{
    TArbre arbre;
    arbre.FonCalcule = FonCalcule;
    arbre.FonTexte = FonTexte;
    arbre.Init(texte);
    return arbre.Calcule();
}

long double TArbre::CalculeFeuille()
{
    const QString t = TrimCtl(Reste);
    if (t.compare(QLatin1String("PI"), Qt::CaseInsensitive) == 0)
        return std::numbers::pi;
    if (t.isEmpty())
        return 0;
    const long double v = ChaineVersReel(t);
    if (std::isfinite(v) && (v != 0 || EstEntier(t)))
        return v;

    bool traitee = false;
    const long double r = CalculeFonction(t, traitee);
    if (traitee)
        return r;
    return DoCalcule();
}

long double TArbre::CalculeFonction(const QString& t, bool& traitee)
{
    traitee = false;
    const TLectureFormule lecture(t);
    const qsizetype ouvrante = lecture.Cherche(u"(");
    if (ouvrante < 0 || !t.endsWith(QLatin1Char(')')) || lecture.DansTexte(t.size() - 1))
        return 0;
    QString nom = t.left(ouvrante);
    while (nom.endsWith(QLatin1Char(' ')))
        nom.chop(1);
    nom = nom.toUpper();
    const QString argument = t.mid(ouvrante + 1, t.size() - ouvrante - 2);

    const bool estMod = nom == QLatin1String("MOD") || nom == QLatin1String("@MOD");
    const bool estDiv = nom == QLatin1String("DIV") || nom == QLatin1String("@DIV");
    if (estMod || estDiv) {
        QString gauche, droite;
        if (!CoupeSurDernierArgument(argument, gauche, droite))
            return 0;
        traitee = true;
        const long double g = CalculeSousArbre(gauche);
        const long double d = CalculeSousArbre(droite);
        if (g == kManquante || d == kManquante || d == 0)
            return kManquante;
        qint64 a = 0;
        qint64 b = 0;
        // A divisor that rounds to 0, or values beyond 64 bits, have no
        // integer quotient: missing value instead of a machine fault.
        if (!VersEntier64(g, a) || !VersEntier64(d, b) || b == 0)
            return kManquante;
        if (b == -1)
            return estMod ? 0 : (a == INT64_MIN ? kManquante : static_cast<long double>(-a));
        return static_cast<long double>(estMod ? a % b : a / b);
    }

    enum class Fonction { Abs, Sqr, Sqrt, Log, Ln, Exp, Sin, Cos, Tan };
    static const std::pair<QLatin1String, Fonction> fonctions[] = {
        {QLatin1String("ABS"), Fonction::Abs},   {QLatin1String("SQR"), Fonction::Sqr},
        {QLatin1String("SQRT"), Fonction::Sqrt}, {QLatin1String("LOG"), Fonction::Log},
        {QLatin1String("LN"), Fonction::Ln},     {QLatin1String("EXP"), Fonction::Exp},
        {QLatin1String("SIN"), Fonction::Sin},   {QLatin1String("COS"), Fonction::Cos},
        {QLatin1String("TAN"), Fonction::Tan}};
    for (const auto& [texte, fonction] : fonctions) {
        if (nom != texte)
            continue;
        traitee = true;
        const double x = static_cast<double>(CalculeSousArbre(argument));
        if (x == kManquante)
            return kManquante;
        switch (fonction) {
        case Fonction::Abs:
            return std::fabs(x);
        case Fonction::Sqr:
            return Fini(x * x);
        case Fonction::Sqrt:
            return x >= 0 ? std::sqrt(x) : kManquante;
        case Fonction::Log:
            return x > 0 ? std::log10(x) : kManquante;
        case Fonction::Ln:
            return x > 0 ? std::log(x) : kManquante;
        case Fonction::Exp:
            return Fini(std::exp(x));
        case Fonction::Sin:
            return std::sin(x);
        case Fonction::Cos:
            return std::cos(x);
        case Fonction::Tan: {
            const double c = std::cos(x);
            return c != 0 ? Fini(std::sin(x) / c) : kManquante;
        }
        }
    }
    return 0;
}

bool TArbre::Teste(const QString& Tst)
{
    GardeProfondeur garde;
    if (gProfondeur == 1 && !TReleveEntrees::LectureSansRefus())
        if (const QString refus = RefusLecture(Tst, true, Existence(), FeuillesDeLaBibliotheque());
            !refus.isEmpty())
            throw ERefusFormule(refus);
    // Enclosing parentheses are dropped first, so «(V1=1)» compares V1 with 1
    // rather than the leaf "(V1" with 1.
    const QString s = Normalise(Tst);
    const QString u = MajusculeSansAccent(s);

    for (const QLatin1String mot :
         {QLatin1String("@NON("), QLatin1String("NON("), QLatin1String("@NOT("), QLatin1String("NOT(")}) {
        // The keyword goes whole, "@" included: cutting four characters
        // left "T(" of «@NOT(...)» in the condition.
        if (u.startsWith(mot))
            return !Teste(Normalise(s.mid(mot.size() - 1)));
    }

    struct Combinaison
    {
        QLatin1String mot;
        bool tous;
    };
    static const Combinaison combinaisons[] = {{QLatin1String("@ET("), true},  {QLatin1String("ET("), true},
                                               {QLatin1String("@AND("), true}, {QLatin1String("AND("), true},
                                               {QLatin1String("@OU("), false}, {QLatin1String("OU("), false},
                                               {QLatin1String("@OR("), false}, {QLatin1String("OR("), false}};
    for (const Combinaison& c : combinaisons) {
        if (!u.startsWith(c.mot))
            continue;
        QString reste = Normalise(s.mid(c.mot.size() - 1));
        // Surveyed, the conditions after the deciding one are read too.
        bool decide = false;
        while (!reste.isEmpty()) {
            const qsizetype sep = TLectureFormule(reste).ChercheAuNiveau(u";");
            const QString argument = sep < 0 ? reste : reste.left(sep);
            reste = sep < 0 ? QString() : reste.mid(sep + 1);
            if (Teste(argument) != c.tous && !decide) {
                decide = true;
                if (!TReleveEntrees::EnCours())
                    break;
            }
        }
        return decide ? !c.tous : c.tous;
    }
    return TesteComparaison(s);
}

void CoupeComparaison(const QString& condition, QString& gauche, QString& signe, QString& droite)
{
    // Only a sign outside parentheses cuts: the one inside «SI(V1>0;1;0)=1»
    // belongs to the conditional, and one within quotes is text.
    TLectureFormule(condition).CoupeComparaison(gauche, signe, droite);
}

bool EstLitteralFormule(const QString& texte)
{
    return TLectureFormule(texte).EstTexteSeul();
}

bool CoupeSurDernierArgument(const QString& texte, QString& gauche, QString& droite)
{
    const qsizetype dernier = TLectureFormule(texte).ChercheDernierAuNiveau(u";");
    if (dernier < 0)
        return false;
    gauche = texte.left(dernier);
    droite = texte.mid(dernier + 1);
    return true;
}

QStringList CoupeArgumentsFormule(const QString& texte)
{
    return TLectureFormule(texte).CoupeArguments(QLatin1Char(';'));
}

qsizetype FermetureFormule(const QString& texte, qsizetype ouvrante)
{
    return TLectureFormule(texte).Fermeture(ouvrante);
}

QString NormaliseFormule(const QString& texte)
{
    return Normalise(texte);
}

int ProfondeurFormule(const QString& texte)
{
    return TLectureFormule(texte).ProfondeurMax();
}

QString RefusFormule(const QString& texte)
{
    if (texte.size() > LongueurFormuleMax)
        return QStringLiteral("Formule trop longue");
    if (ProfondeurFormule(texte) > ProfondeurFormuleMax)
        return MessageFormuleTropImbriquee();
    return QString();
}

int CompareValeursFormule(double a, double b)
{
    if (a == b)
        return 0;
    if (std::floor(a) != a || std::floor(b) != b) {
        const double tolerance = 1e-12 * std::max(std::fabs(a), std::fabs(b));
        if (std::fabs(a - b) <= tolerance)
            return 0;
    }
    return a < b ? -1 : 1;
}

// A side of a comparison with a quoted literal, read as a text: the literal
// without its quotes, or the answer of the question «Vn» names as data entry
// writes it. A library formula holds nothing else there (RefusLecture); a
// plain tree's evaluator gets the side's own formula text.
QString TArbre::TexteComparaison(const TArbre& cote) const
{
    if (EstLitteralFormule(cote.Reste))
        return cote.Reste.mid(1, cote.Reste.size() - 2);
    QString texte;
    if (FonTexte && FonTexte(Qui ? Qui : const_cast<TArbre*>(this), cote.Reste, texte))
        return texte;
    return cote.Reste;
}

bool TArbre::TesteComparaison(const QString& s)
{
    QString gauche, operateur, droite;
    CoupeComparaison(s, gauche, operateur, droite);
    if (droite.isEmpty())
        droite = QStringLiteral("1");

    TArbre g;
    g.FonCalcule = FonCalcule;
    g.FonTexte = FonTexte;
    g.Init(TrimCtl(gauche));
    // Values are compared at double precision once computed, as the page
    // compares them, by the shared rule for decimals.
    const double vg = static_cast<double>(g.Calcule());
    if (operateur.isEmpty())
        return CompareValeursFormule(vg, 1) == 0;

    TArbre d;
    d.FonCalcule = FonCalcule;
    d.FonTexte = FonTexte;
    d.Init(TrimCtl(droite));
    const double vd = static_cast<double>(d.Calcule());

    // A quoted literal on either side makes it a comparison of texts: the
    // answer of a question against the literal («V5="abc"», «V1="3"»),
    // ordinal and case-sensitive. Two numbers that both give -1 stay numbers.
    int comparaison;
    if (EstLitteralFormule(g.Reste) || EstLitteralFormule(d.Reste)) {
        const int c = QString::compare(TexteComparaison(g), TexteComparaison(d), Qt::CaseSensitive);
        comparaison = c < 0 ? -1 : (c > 0 ? 1 : 0);
    } else {
        comparaison = CompareValeursFormule(vg, vd);
    }
    if (operateur == QLatin1String("="))
        return comparaison == 0;
    if (operateur == QLatin1String("<="))
        return comparaison <= 0;
    if (operateur == QLatin1String(">="))
        return comparaison >= 0;
    if (operateur == QLatin1String("<>"))
        return comparaison != 0;
    if (operateur == QLatin1String("<"))
        return comparaison < 0;
    if (operateur == QLatin1String(">"))
        return comparaison > 0;
    return false;
}

QString OteParentheses(const QString& texte)
{
    if (texte.isEmpty() || texte.front() != QLatin1Char('('))
        return texte;
    const qsizetype fermante = TLectureFormule(texte).Fermeture(0);
    if (fermante >= 0 && fermante < texte.size() - 1)
        return texte;
    return texte.mid(1, texte.size() - 2);
}

bool CoupeSurOperateur(const QString& op, const QString& texte, QString& gauche, QString& droite)
{
    return TLectureFormule(texte).CoupeSurOperateur(op, gauche, droite);
}

QString ContenuParentheses(const QString& texte)
{
    if (texte.isEmpty() || texte.front() != QLatin1Char('('))
        return QString();
    const qsizetype fermante = TLectureFormule(texte).Fermeture(0);
    return fermante < 0 ? QString() : texte.mid(1, fermante - 1);
}
