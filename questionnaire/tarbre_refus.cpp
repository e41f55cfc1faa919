// The one judgement of whether a formula is read at all, shared by data entry
// (the outermost tree raises the reason) and by the page's translation (which
// reports it and leaves the formula out). It walks the text as the page's
// translation does, every branch and argument included, so that both sides
// refuse the same formulas with the same words whatever the answers.
#include "questionnaire/tarbre.h"

#include "base/numberfunctions.h"
#include "base/streamio.h"
#include "base/textfunctions.h"
#include "questionnaire/formesbibliotheque.h"
#include "questionnaire/formulafunctions.h"
#include "questionnaire/tlectureformule.h"
#include "questionnaire/tvultarformule.h"

#include <QList>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <array>
#include <utility>

#include <cmath>

namespace {

// No questionnaire has this many questions in one list.
constexpr int ElementsMaxListeRefus = 1000;

struct RefusLectureFormule
{
    QString raison;
};

// Whether the "(" at `ouvrante` closes on the last character of the text.
bool FermeeAuBoutRefus(const QString& s, qsizetype ouvrante)
{
    return FermetureFormule(s, ouvrante) == s.size() - 1;
}

// The capital letters with an accent that the key keeps (only small ones
// are folded), folded here to tell a keyword so written from a word the
// language does not know.
QString SansCapitalesAccentueesRefus(const QString& texte)
{
    static const QString avec = QStringLiteral("ÀÂÄÁÃÈÉÊËÌÍÎÏÒÓÔÖÕÙÚÛÜÝŸÇ");
    static const QString sans = QStringLiteral("AAAAAEEEEIIIIOOOOOUUUUYYC");
    QString resultat = MajusculeSansAccent(texte);
    for (QChar& c : resultat)
        if (const qsizetype k = avec.indexOf(c); k >= 0)
            c = sans[k];
    return resultat;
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
    LecteurRefus(const TQuestionExiste& existe, bool bibliotheque)
        : FExiste(existe), FBibliotheque(bibliotheque)
    {
    }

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
    // The text with each conditional put aside, its three arguments in
    // `Arguments`: they are looked into once the text around them is, so
    // that a list holding a conditional is told as such first.
    QString SansConditionnelles(const QString& Texte, QList<QStringList>& Arguments);
    void ExpressionOuZero(const QString& Texte)
    {
        if (!TrimCtl(Texte).isEmpty())
            Expression(Texte);
    }
    // An expression whose conditionals are put aside.
    void ExpressionSeule(const QString& Texte);
    void Feuille(const QString& Texte);
    // A leaf is one value: a number, a name, a call, a parenthesised group,
    // a quoted text; two side by side, or a sign that belongs nowhere, read
    // as a value nobody meant.
    void UneSeuleValeur(const QString& Texte);
    void Bibliotheque(const QString& Reste);
    void Liste(const QString& Reste, const QString& Cle);
    // A word the language does not know, named as written; a plain tree's
    // evaluator knows its own.
    void Inconnu(const QString& Mot, bool Appel);
    // The texts a branch leaves in its place once every conditional it is
    // made of is decided.
    static void BranchesFinales(const QString& Branche, QStringList& Finales);
    void Question(qint32 n, bool ecran)
    {
        if (FExiste && !FExiste(n, ecran))
            Refuse(MessageQuestionInexistante(n));
    }

    // A text as the designer wrote it, each conditional already looked at
    // put back in place of the character that stands for it.
    QString TexteEcrit(const QString& Texte) const
    {
        QString resultat;
        for (QChar c : Texte) {
            const int k = c.unicode() - kMarqueConditionnelle;
            if (EstMarqueRefus(c) && k < FConditionnelles.size())
                resultat += TexteEcrit(FConditionnelles[k]);
            else
                resultat += c;
        }
        return resultat;
    }

    const TQuestionExiste& FExiste;
    // The leaves are the formula function library's: its words are known.
    bool FBibliotheque;
    int FNiveaux = 0;
    // The then- and else-branches of each conditional, as data entry puts
    // them in its place, and the call as written.
    QList<std::array<QString, 2>> FBranches;
    QStringList FConditionnelles;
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
        for (const QString& argument : CoupeArgumentsFormule(interieur)) {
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
    // Sides compared as texts hold a literal or a question, whose answer is
    // compared as the text data entry writes it. A word alone on the other
    // side is a word of the language all the same («V» or «X» compared
    // with a text); anything else (a number, a score, a calculation, a
    // conditional) has no text but its own letters, which nobody means to
    // compare.
    const QString texteGauche = NormaliseFormule(TrimCtl(gauche));
    const QString texteDroite = NormaliseFormule(TrimCtl(d));
    if (EstLitteralFormule(texteGauche) || EstLitteralFormule(texteDroite)) {
        static const QRegularExpression question(QStringLiteral("^[Vv]\\d{1,9}$"));
        for (const auto& [cote, ecrit] : {std::pair(texteGauche, gauche), std::pair(texteDroite, droite)}) {
            if (EstLitteralFormule(cote))
                continue;
            const TLectureFormule lecture(cote);
            if (lecture.Pieces().size() == 1 && lecture.Pieces().front().genre == TLectureFormule::Genre::Nom)
                Bibliotheque(cote);
            if (!FBibliotheque || question.match(cote).hasMatch())
                continue;
            if (TrimCtl(ecrit).isEmpty())
                Refuse(QStringLiteral("« %1 » sans membre droit").arg(signe));
            Refuse(
                QStringLiteral("« %1 » comparé à un texte n'est ni un texte entre guillemets ni une question")
                    .arg(TexteEcrit(TrimCtl(ecrit))));
        }
        return;
    }
    Expression(gauche);
    Expression(d);
}

QString LecteurRefus::SansConditionnelles(const QString& Texte, QList<QStringList>& Arguments)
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
        // Data entry would take a missing branch as 0, and a fourth part as
        // the end of the else-branch.
        if (arguments.size() != 3)
            Refuse(QStringLiteral("« %1 » attend trois arguments").arg(s.mid(p, longueur - 1)));
        for (const QString& a : arguments)
            if (TrimCtl(a).isEmpty())
                Refuse(QStringLiteral("argument vide dans « %1 »").arg(s.mid(p, longueur - 1)));
        Arguments.append(arguments);
        const QChar marque(char16_t(kMarqueConditionnelle + FBranches.size() % 0x1000));
        FBranches.append({BrancheEnPlaceRefus(arguments[1]), BrancheEnPlaceRefus(arguments[2])});
        FConditionnelles.append(s.mid(p, fermante + 1 - p));
        s = s.left(p) + marque + s.mid(fermante + 1);
    }
}

void LecteurRefus::Expression(const QString& Texte)
{
    Niveau niveau(*this);
    QList<QStringList> conditionnelles;
    const QString s = NormaliseFormule(SansConditionnelles(Texte, conditionnelles));
    ExpressionSeule(s);
    for (const QStringList& arguments : conditionnelles) {
        Condition(arguments[0]);
        Expression(arguments[1]);
        Expression(arguments[2]);
    }
}

void LecteurRefus::ExpressionSeule(const QString& s)
{
    const TLectureFormule lecture(s);
    // A quoted text is worth 0 in a calculation: it has its place only as a
    // side of a comparison or in the arguments of the functions that read
    // texts.
    if (lecture.EstTexteSeul()) {
        if (!FBibliotheque)
            return;
        Refuse(QStringLiteral("texte %1 à la place d'un nombre").arg(TexteEcrit(s)));
    }
    // A comparison outside a condition reads as the value of its left side
    // (a computed question's «V1=2» gives V1).
    if (FBibliotheque && lecture.ChercheAuNiveau(u"<=>") >= 0)
        Refuse(QStringLiteral("comparaison hors d'une condition"));
    for (QChar op : QStringLiteral("+-*/^")) {
        QString gauche, droite;
        if (!lecture.CoupeSurOperateur(QStringView(&op, 1), gauche, droite))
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
    // An operator on the last character is never a place to cut: «V1+»
    // would read as V1.
    for (auto it = lecture.Pieces().rbegin(); it != lecture.Pieces().rend(); ++it) {
        if (it->genre == TLectureFormule::Genre::Blanc)
            continue;
        if (it->genre == TLectureFormule::Genre::Signe)
            Refuse(QStringLiteral("« %1 » sans membre droit").arg(lecture.Vue(*it)));
        break;
    }
    Feuille(s);
}

void LecteurRefus::Inconnu(const QString& Mot, bool Appel)
{
    // A plain tree's evaluator knows its own words.
    if (!FBibliotheque)
        return;
    const QString mot = TexteEcrit(TrimCtl(Mot));
    // Keys fold the small accented letters only: «ÉT(» is no keyword.
    const QString sansAccents = SansCapitalesAccentueesRefus(mot);
    if (sansAccents != MajusculeSansAccent(mot) && NomFormuleConnu(SupprimeBlancs(sansAccents)))
        Refuse(QStringLiteral("mot-clé « %1 » écrit avec une capitale accentuée").arg(mot));
    if (!mot.isEmpty() && mot.front().isDigit())
        Refuse(QStringLiteral("nombre « %1 » illisible").arg(mot));
    Refuse(Appel ? QStringLiteral("fonction « %1 » inconnue").arg(mot)
                 : QStringLiteral("mot inconnu « %1 »").arg(mot));
}

void LecteurRefus::UneSeuleValeur(const QString& Texte)
{
    const TLectureFormule lecture(Texte);
    const auto& pieces = lecture.Pieces();
    using G = TLectureFormule::Genre;
    QStringList valeurs;
    for (size_t k = 0; k < pieces.size(); ++k) {
        const TLectureFormule::Piece& p = pieces[k];
        if (p.genre == G::Blanc)
            continue;
        qsizetype fin = p.fin;
        switch (p.genre) {
        case G::Nom: {
            // A name and the parentheses of its arguments, blanks between.
            size_t suivante = k + 1;
            while (suivante < pieces.size() && pieces[suivante].genre == G::Blanc)
                ++suivante;
            if (suivante < pieces.size() && pieces[suivante].genre == G::Ouvrante) {
                const qsizetype fermante = lecture.Fermeture(pieces[suivante].debut);
                fin = fermante < 0 ? Texte.size() : fermante + 1;
            }
            break;
        }
        case G::Ouvrante: {
            const qsizetype fermante = lecture.Fermeture(p.debut);
            fin = fermante < 0 ? Texte.size() : fermante + 1;
            break;
        }
        case G::Nombre:
        case G::Texte:
            break;
        case G::Separateur:
            Refuse(QStringLiteral("« %1 » hors d'une liste d'arguments").arg(lecture.Vue(p)));
        default:
            // A conditional already looked at stands for one value.
            if (!(p.fin == p.debut + 1 && EstMarqueRefus(Texte[p.debut])))
                Refuse(QStringLiteral("caractère « %1 » inattendu").arg(lecture.Vue(p)));
        }
        valeurs.append(TexteEcrit(TrimCtl(Texte.mid(p.debut, fin - p.debut))));
        if (valeurs.size() == 2)
            Refuse(QStringLiteral("opérateur manquant entre « %1 » et « %2 »").arg(valeurs[0], valeurs[1]));
        while (k + 1 < pieces.size() && pieces[k + 1].debut < fin)
            ++k;
    }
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
    // Digits that make no number («1,5,5», the «2,5E» of «2,5E-2») would be
    // worth 0.
    if (FBibliotheque && (t.front().isDigit() || t.front() == u',' || t.front() == u'.') &&
        !std::any_of(t.begin(), t.end(), [](QChar c) { return c.unicode() <= 32 || c == u'('; }))
        Refuse(QStringLiteral("nombre « %1 » illisible").arg(TexteEcrit(t)));
    if (FBibliotheque)
        UneSeuleValeur(t);
    const qsizetype ouvrante = TLectureFormule(t).Cherche(u"(");
    if (ouvrante >= 0 && t.endsWith(u')')) {
        QString nom = t.left(ouvrante);
        while (nom.endsWith(u' '))
            nom.chop(1);
        nom = nom.toUpper();
        const QString argument = t.mid(ouvrante + 1, t.size() - ouvrante - 2);
        if (nom == QLatin1String("MOD") || nom == QLatin1String("@MOD") || nom == QLatin1String("DIV") ||
            nom == QLatin1String("@DIV")) {
            // Without a ";" the library would have the call, and it knows
            // no such name.
            QString gauche, droite;
            if (!CoupeSurDernierArgument(argument, gauche, droite)) {
                if (!FBibliotheque)
                    return;
                Refuse(QStringLiteral("« %1 » attend deux arguments").arg(TrimCtl(t.left(ouvrante))));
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

void LecteurRefus::Liste(const QString& Reste, const QString& Cle)
{
    // Each item as written: an empty one would be dropped or counted as 0
    // («SOMME(V1;;V3)» is V1, «MOYENNE(V1;;V3)» V1/2, «SOMME()» 0).
    const QString t = TrimCtl(Reste);
    const qsizetype ouvrante = TLectureFormule(t).Cherche(u"(");
    const QString nom = TrimCtl(t.left(ouvrante));
    const QString argument = t.mid(ouvrante + 1, t.size() - ouvrante - 2);
    const TLectureFormule lectureArgument(argument);
    const QChar separateur = lectureArgument.ChercheAuNiveau(u";") >= 0 ? u';' : u',';
    for (const QString& element : lectureArgument.CoupeArguments(separateur))
        if (FBibliotheque && TrimCtl(element).isEmpty())
            Refuse(QStringLiteral("argument vide dans « %1 »").arg(nom));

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
                Refuse(QStringLiteral("condition dans la liste de « %1 »").arg(TexteEcrit(nom)));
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
        const qsizetype fermante = FermetureFormule(b, longueur - 1);
        const bool fermeeAvant = fermante >= 0 && fermante < b.size() - 1;
        const QStringList arguments = CoupeArgumentsFormule(interieur);
        if (!fermeeAvant && arguments.size() == 3) {
            BranchesFinales(BrancheEnPlaceRefus(arguments[1]), Finales);
            BranchesFinales(BrancheEnPlaceRefus(arguments[2]), Finales);
            return;
        }
    }
    Finales.append(Branche);
}

// The forms of the formula function library, read by its own table; only
// those that hold formulas or name questions by value are looked into. A
// leaf the library reads by none of its forms, or by a form whose name is
// not the one written («ABSS(V1)», «V1V2», «MINX(V1)»), is refused.
void LecteurRefus::Bibliotheque(const QString& Reste)
{
    if (const QList<AppelFormuleObjet> appels = AppelsFormuleObjet(Reste.trimmed()); !appels.isEmpty()) {
        // The formula object's functions: an argument that names a question
        // within anything else would read no answer's text.
        for (const AppelFormuleObjet& appel : appels)
            if (const QString refus = RefusArgumentFormuleObjet(appel); FBibliotheque && !refus.isEmpty())
                Refuse(refus);
        return;
    }
    const QString cle = CleFormule(Reste);
    const qsizetype ouvrante = cle.indexOf(u'(');
    const QString nom = NomDeCle(cle);
    const QString ecrit = [&Reste] {
        const QString t = TrimCtl(Reste);
        const qsizetype p = TLectureFormule(t).Cherche(u"(");
        return p < 0 ? t : TrimCtl(t.left(p));
    }();
    const EntreeBibliotheque* forme = FormeDeCle(cle);
    using F = FormeBibliotheque;
    using A = EntreeBibliotheque::Appel;
    if (forme && (forme->forme == F::Variable || forme->forme == F::Score)) {
        // A letter and the number of a question, nothing else: «V1a» reads
        // as V1, «VX» as -1.
        const QString chiffres = cle.mid(1);
        if (chiffres.isEmpty() || std::any_of(chiffres.begin(), chiffres.end(), [](QChar c) {
                return c.unicode() < u'0' || c.unicode() > u'9';
            })) {
            Inconnu(ecrit, ouvrante >= 0);
            // A "V" without a number reads -1.
            if (NumeroVariable(cle) == 0 && !chiffres.startsWith(u'0'))
                return;
        }
        // The question the evaluation reads, by its own reading of the leaf.
        if (forme->forme == F::Variable)
            Question(NumeroVariable(cle), true);
        return;
    }
    if (!forme) {
        Inconnu(ecrit, ouvrante >= 0);
        return;
    }
    if (!forme->noms.contains(nom) || (forme->appel == A::Sans && ouvrante >= 0))
        Inconnu(ecrit, ouvrante >= 0);
    if (forme->appel == A::Avec && ouvrante < 0 && FBibliotheque)
        Refuse(QStringLiteral("« %1 » sans argument").arg(ecrit));
    if (FormeListe(forme->forme)) {
        Liste(Reste, cle);
        return;
    }
    switch (forme->forme) {
    case F::Frac:
    case F::Ent: {
        // The library reads its argument as one leaf itself, without the
        // tree: a number there is worth 0.
        const QString argument = ArgumentFeuilleFormule(cle);
        const double v = ChaineVersReel(argument);
        if (FBibliotheque && (argument.isEmpty() || (std::isfinite(v) && (v != 0 || EstEntier(argument))) ||
                              argument.compare(QLatin1String("PI"), Qt::CaseInsensitive) == 0)) {
            // The argument as written, between the call's parentheses.
            const QString t = TrimCtl(Reste);
            const qsizetype debut = TLectureFormule(t).Cherche(u"(") + 1;
            const qsizetype fin = t.lastIndexOf(u')');
            Refuse(
                QStringLiteral("« %1 » lit une question, pas « %2 »")
                    .arg(ecrit, TexteEcrit(TrimCtl(fin > debut ? t.mid(debut, fin - debut) : t.mid(debut)))));
        }
        Bibliotheque(argument);
        return;
    }
    case F::Repondu:
        Question(NumeroRepondu(cle), false);
        return;
    default:
        return;
    }
}

} // namespace

QString MessageQuestionInexistante(qint32 n)
{
    return QStringLiteral("la question %1 n'existe pas").arg(n);
}

QString RefusLecture(const QString& texte, bool Condition, const TQuestionExiste& existe, bool Bibliotheque)
{
    if (const QString refus = RefusFormule(texte); !refus.isEmpty())
        return refus;
    const TLectureFormule lecture(texte);
    if (lecture.TexteOuvert())
        return QStringLiteral("guillemet non fermé");
    if (!lecture.ParenthesesAssorties())
        return QStringLiteral("parenthèses non appariées");
    try {
        LecteurRefus lecteur(existe, Bibliotheque);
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
