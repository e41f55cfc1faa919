/*
 * Evaluates a condition text in two stages. Init resolves leading "SI(" forms by testing their
 * condition and keeping the chosen branch, then splits what is left on the operators into child
 * nodes. Calcule then works from the leaves up, joining the two sides as truth words, as integers
 * or, failing that, as text. Teste and the function-like leaves evaluate their parts through
 * EvalueTexte, which builds a temporary tree, so building and evaluating call each other
 * recursively.
 */
#include "entry/shell/talanarbre.h"

#include "base/numberfunctions.h"
#include "base/textfunctions.h"
#include "platform/exception.h"
#include "questionnaire/tarbre.h"
#include "questionnaire/tlectureformule.h"

#include <QStringList>

#include <array>

namespace {

// Searched in this order: the first one found splits, at its last
// occurrence, so OR binds loosest and equal operators group from the left.
const std::array<QString, 3> kAlanOperateurs = {QStringLiteral("OR"), QStringLiteral("AND"),
                                                QStringLiteral("NOT")};

// Case and accents do not matter, but the word must be the whole text: "1" or " True" with a blank
// counts as false.
bool AlanEstVrai(const QString& valeur)
{
    return MajusculeSansAccent(valeur) == QLatin1String("TRUE");
}

// When the upper-cased text starts with "@" + mot + "(" or mot + "(", the
// text after the keyword (parentheses kept).
bool AlanOteMotCle(const QString& texte, const QString& mot, QString& suite)
{
    // The keyword is matched on the upper-cased copy, but the rest is cut from the original so
    // that its case survives: "@si(a;b;c)" gives "(a;b;c)".
    const QString haut = MajusculeSansAccent(texte);
    for (const QString& cle : QStringList{QStringLiteral("@") + mot, mot}) {
        if (haut.startsWith(cle + QLatin1Char('('))) {
            suite = texte.mid(cle.size());
            return true;
        }
    }
    return false;
}

// Removes the argument just taken and the ";" that follows it.
QString AlanApresArgument(const QString& texte, const QString& argument)
{
    // The 1 is the ";": "Q1=2;A;B" less "Q1=2" leaves "A;B". After the last argument the position
    // lies past the end and the result is empty, which ends the argument loop in Teste.
    return texte.mid(argument.size() + 1);
}

// Blanks are dropped, except within quoted texts, which stay as written.
QString SansBlancsTitre(const QString& texte)
{
    return TLectureFormule(texte).SansBlancs();
}

// A text that EstEntier refuses counts as 0; one it accepts but LitEntier cannot read throws.
qint32 AlanEntier(const QString& texte)
{
    if (!EstEntier(texte))
        return 0;
    qint32 v = 0;
    if (!LitEntier(texte, v))
        throw Exception(QStringLiteral("'%1' n'est pas un entier correct").arg(texte));
    return v;
}

} // namespace

QString PremierArgument(const QString& texte)
{
    const qsizetype p = TLectureFormule(texte).ChercheAuNiveau(u";");
    return p < 0 ? texte : texte.left(p);
}

void TAlanArbre::clear()
{
    FArgG.reset();
    FArgD.reset();
}

void TAlanArbre::Init(const QString& Formule)
{
    clear();
    Operateur.clear();
    // Two readings of the same text: f, without blanks, serves to recognise and resolve "SI(",
    // while d keeps the inner blanks for a text that has none to resolve.
    QString f = SansBlancsTitre(Formule);
    const QString d = OteParentheses(Formule.trimmed());

    bool resolu = false;
    QString suite;
    // A loop, because the chosen branch may itself be a conditional: "@SI(1=2;A;@SI(1=1;B;C))"
    // first becomes "@SI(1=1;B;C)", then is tested again. A missing third argument gives an empty
    // text.
    while (AlanOteMotCle(f, QStringLiteral("SI"), suite)) {
        resolu = true;
        QString args = OteParentheses(suite);
        const QString condition = PremierArgument(args);
        args = AlanApresArgument(args, condition);
        const QString alors = PremierArgument(args);
        args = AlanApresArgument(args, alors);
        const QString sinon = PremierArgument(args);
        f = OteParentheses(SansBlancsTitre(Teste(condition) ? alors : sinon));
    }
    Reste = resolu ? f : d;

    for (const QString& op : kAlanOperateurs) {
        QString gauche, droite;
        if (CoupeSurOperateur(op, Reste, gauche, droite)) {
            Operateur = op;
            FArgG = std::make_unique<TAlanArbre>();
            // The callback goes in before Init, since the child may meet a conditional of its own
            // and evaluate it while being built.
            FArgG->FAlanOnCalcule = FAlanOnCalcule;
            FArgG->Init(gauche);
            FArgD = std::make_unique<TAlanArbre>();
            FArgD->FAlanOnCalcule = FAlanOnCalcule;
            FArgD->Init(droite);
            Reste.clear();
            return;
        }
    }
    Operateur = Reste;
}

QString TAlanArbre::Calcule()
{
    if (!FAlanOnCalcule)
        throw Exception(QStringLiteral("Pas de procédure de calcul associée"));
    if (FArgG && FArgD)
        return CalculeOperateur();
    return CalculeFeuille();
}

QString TAlanArbre::CalculeOperateur()
{
    // The left value picks the mode: a truth word leads to logical results, anything else to
    // bitwise ones. It is computed outside the try, so its errors reach the caller.
    const QString l = FArgG->Calcule();
    const QString lHaut = MajusculeSansAccent(l);
    if (lHaut == QLatin1String("TRUE") || lHaut == QLatin1String("FALSE")) {
        const bool lVrai = lHaut == QLatin1String("TRUE");
        if (Operateur == QLatin1String("AND")) {
            // A false left side settles AND without evaluating the right, whose callback is then
            // not run. OR evaluates its right side even when the left is true.
            if (!lVrai)
                return QStringLiteral("False");
            return AlanEstVrai(FArgD->Calcule()) ? QStringLiteral("True") : QStringLiteral("False");
        }
        const QString r = FArgD->Calcule();
        if (Operateur == QLatin1String("OR"))
            return lVrai || AlanEstVrai(r) ? QStringLiteral("True") : QStringLiteral("False");
        return l + QStringLiteral(" NOT ") + r;
    }

    // Declared outside the try so the handler can still use it; it is empty there if the right
    // side itself threw.
    QString r;
    try {
        r = FArgD->Calcule();
        const qint32 a = AlanEntier(l);
        const qint32 b = AlanEntier(r);
        // Bitwise, not logical: 6 AND 3 gives "2", and 6 OR 3 gives "7".
        if (Operateur == QLatin1String("AND"))
            return QString::number(a & b);
        if (Operateur == QLatin1String("OR"))
            return QString::number(a | b);
        return l + QStringLiteral("NOT") + r;
    } catch (const std::exception&) {
        // When the right side or a conversion throws a std::exception, the expression is handed
        // back as text with the values known so far.
        if (Operateur == QLatin1String("AND"))
            return QStringLiteral(" (") + l + QStringLiteral(" AND ") + r + QStringLiteral(") ");
        if (Operateur == QLatin1String("OR"))
            return QStringLiteral(" (") + l + QStringLiteral(" OR ") + r + QStringLiteral(") ");
        return {};
    }
}

QString TAlanArbre::CalculeFeuille()
{
    Reste = SupprimeRetours(Reste);
    const qsizetype ouvre = TLectureFormule(Reste).Cherche(u"(");
    // A leaf written name(...) is treated here for the operator names; other names, or arguments
    // that cannot be cut in two, go to the callback with the whole leaf text.
    if (ouvre >= 0 && Reste.endsWith(QLatin1Char(')'))) {
        const QString nom =
            SupprimeBlancsFin(MajusculeSansAccent(SupprimeBlancsEtRetours(Reste.left(ouvre))));
        QString args = MajusculeSansAccent(SupprimeBlancsEtRetours(Reste.mid(ouvre + 1)));
        // Drops the closing parenthesis that the endsWith test has just established.
        args.chop(1);
        if (nom == QLatin1String("OR") || nom == QLatin1String("AND")) {
            QString a, b;
            if (CoupeSurDernierArgument(args, a, b))
                return QStringLiteral(" (") + EvalueTexte(a) + nom + EvalueTexte(b) + QStringLiteral(") ");
        } else if (nom == QLatin1String("NOT")) {
            return QStringLiteral(" ( NOT(") + EvalueTexte(args) + QStringLiteral(") ");
        }
    }
    return DoCalcule();
}

QString TAlanArbre::DoCalcule()
{
    QString valeur;
    FAlanOnCalcule(this, Reste, valeur);
    return valeur;
}

QString TAlanArbre::EvalueTexte(const QString& texte)
{
    // A separate tree leaves the current node's children and Reste alone. The callback therefore
    // receives a node of this temporary tree as Qui, valid just for the call.
    TAlanArbre arbre;
    arbre.FAlanOnCalcule = FAlanOnCalcule;
    arbre.Init(texte);
    return arbre.Calcule();
}

bool TAlanArbre::Teste(const QString& Tst)
{
    QString suite;
    if (AlanOteMotCle(Tst, QStringLiteral("NON"), suite))
        return !Teste(OteParentheses(SansBlancsTitre(suite)));

    const bool et = AlanOteMotCle(Tst, QStringLiteral("ET"), suite);
    // When "ET(" matched, the second search is skipped and suite still holds its arguments.
    if (et || AlanOteMotCle(Tst, QStringLiteral("OU"), suite)) {
        QString args = OteParentheses(SansBlancsTitre(suite));
        while (!args.isEmpty()) {
            const QString argument = PremierArgument(args);
            args = AlanApresArgument(args, argument);
            const bool vrai = Teste(argument);
            if (et && !vrai)
                return false;
            if (!et && vrai)
                return true;
        }
        // Reached when no argument settled the matter: all true for ET, none true for OU. An empty
        // argument list thus gives true for ET and false for OU.
        return et;
    }

    // The left side runs up to the first comparison sign before the last
    // character; the sign is the run of such characters that follows.
    const auto estSigne = [](QChar c) {
        return c == QLatin1Char('<') || c == QLatin1Char('=') || c == QLatin1Char('>');
    };
    qsizetype debut = -1;
    const TLectureFormule lecture(Tst);
    // Signs inside quoted text are passed over. As the last character is not examined, "Q1=" has
    // no sign and the condition is false.
    for (qsizetype i = 0; i + 1 < Tst.size(); ++i) {
        if (estSigne(Tst[i]) && !lecture.DansTexte(i)) {
            debut = i;
            break;
        }
    }
    if (debut < 0)
        return false;
    qsizetype fin = debut;
    // Takes the whole run of signs: in "Q1<=5" debut is 2 and fin 4, giving "<=" between "Q1" and
    // "5". A run outside the six known below, such as "=<", makes the condition false.
    while (fin < Tst.size() && estSigne(Tst[fin]))
        ++fin;
    const QString signe = Tst.mid(debut, fin - debut);
    const QString a = EvalueTexte(SansBlancsTitre(Tst.left(debut)));
    const QString b = EvalueTexte(SansBlancsTitre(Tst.mid(fin)));
    // Both sides are compared as case-sensitive texts, so "a" and "A" differ.
    if (signe == QLatin1String("="))
        return a == b;
    if (signe == QLatin1String("<>"))
        return a != b;
    if (signe == QLatin1String("<"))
        return a < b;
    if (signe == QLatin1String(">"))
        return a > b;
    if (signe == QLatin1String("<="))
        return !(a > b);
    if (signe == QLatin1String(">="))
        return !(a < b);
    return false;
}
