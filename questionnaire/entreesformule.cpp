#include "questionnaire/entreesformule.h"

#include "base/textfunctions.h"
#include "platform/clock.h"
#include "platform/exception.h"
#include "platform/randomgenerator.h"
#include "platform/tdatetime.h"
#include "questionnaire/formulafunctions.h"
#include "questionnaire/tarbre32dir.h"
#include "questionnaire/tvultarparam.h"

#include <algorithm>
#include <iterator>
#include <QHash>

namespace {

thread_local TReleveEntrees* gReleve = nullptr;
// The survey the numbers read go to: a suspension of the answers' noting
// leaves it, since a number is read from the text whatever it then reads.
thread_local TReleveEntrees* gReleveNumeros = nullptr;
thread_local bool gNumerosEngendres = false;

} // namespace

TReleveEntrees::TReleveEntrees(bool SansRefus) : FSansRefus(SansRefus), FPrecedent(gReleve)
{
    gReleve = this;
    gReleveNumeros = this;
}

TReleveEntrees::~TReleveEntrees()
{
    gReleve = FPrecedent;
    gReleveNumeros = FPrecedent;
}

void TReleveEntrees::NoteNumero(qint32 n)
{
    if (gReleveNumeros && !gNumerosEngendres)
        gReleveNumeros->FNumeros.push_back({n, 0, false, 0});
}

void TReleveEntrees::NotePlage(qint32 Premier, qint32 Dernier, QChar Separateur)
{
    if (gReleveNumeros && !gNumerosEngendres)
        gReleveNumeros->FNumeros.push_back({Premier, Dernier, true, Separateur.unicode()});
}

TReleveEntrees::NumerosEngendres::NumerosEngendres() : FAvant(gNumerosEngendres)
{
    gNumerosEngendres = true;
}

TReleveEntrees::NumerosEngendres::~NumerosEngendres()
{
    gNumerosEngendres = FAvant;
}

bool TReleveEntrees::LectureSansRefus()
{
    return gReleveNumeros && gReleveNumeros->FSansRefus;
}

TReleveEntrees::Suspension::Suspension() : FReleve(gReleve)
{
    gReleve = nullptr;
}

TReleveEntrees::Suspension::~Suspension()
{
    gReleve = FReleve;
}

bool TReleveEntrees::EnCours()
{
    return gReleve != nullptr;
}

void TReleveEntrees::NoteQuestion(const TVultarQuestion* Question)
{
    if (gReleve == nullptr || Question == nullptr)
        return;
    std::vector<const TVultarQuestion*>& v = gReleve->FQuestions;
    if (std::find(v.begin(), v.end(), Question) == v.end())
        v.push_back(Question);
}

void TReleveEntrees::NoteHorloge()
{
    if (gReleve != nullptr)
        gReleve->FHorloge = true;
}

void TReleveEntrees::NoteLecture()
{
    if (gReleve != nullptr)
        ++gReleve->FLectures;
}

QDateTime MomentFormule()
{
    TReleveEntrees::NoteHorloge();
    return CurrentDateTime();
}

QDate JourFormule()
{
    TReleveEntrees::NoteHorloge();
    return Today();
}

qint32 HasardFormule(qint32 Borne)
{
    TReleveEntrees::NoteHorloge();
    return TReleveEntrees::EnCours() ? 0 : Random(Borne);
}

QString FormuleEvaluee(const QString& Formule)
{
    QString formule = Formule;
    if (formule.startsWith(QLatin1String("H(")) || formule.startsWith(QLatin1String("D("))) {
        formule.remove(0, 2);
        formule.chop(1);
    }
    return formule;
}

bool FormuleSonore(const QString& Formule)
{
    return SupprimeBlancs(MajusculeSansAccent(Formule)).contains(QLatin1String("@SON("));
}

TEntreesFormule EntreesFormule(TvultarParam& Questionnaire, const QString& Formule)
{
    // A sound is played, no value computed.
    if (FormuleSonore(Formule))
        return {};
    TReleveEntrees releve;
    try {
        Questionnaire.CalculeFormule(Formule);
    } catch (const Exception&) {
        // Refused or failing: what was read up to there is what it reads,
        // and data entry keeps the value such a formula holds.
    }
    return {releve.Questions(), releve.Horloge()};
}

namespace {

using Numero = TReleveEntrees::Numero;

// The numbers the evaluation of `texte` reads, sorted.
std::vector<Numero> NumerosLus(const QString& texte)
{
    TReleveEntrees releve(true);
    try {
        EvaluateFormula(texte, nullptr, FormulaFunctions);
    } catch (const Exception&) {
        // Read as far as it goes.
    }
    std::vector<Numero> numeros = releve.Numeros();
    std::sort(numeros.begin(), numeros.end());
    return numeros;
}

std::vector<Numero> Difference(const std::vector<Numero>& a, const std::vector<Numero>& b)
{
    std::vector<Numero> d;
    std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(d));
    return d;
}

bool EstChiffre(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// Another digit in place of a digit, the text keeping its length.
QChar Autre(QChar c)
{
    return c == u'9' ? QChar(u'8') : QChar(c.unicode() + 1);
}

// What a digit is part of: the number read alone, or a range's first or
// second number.
enum class Role { Seul, Premier, Dernier };

struct ChiffreLu
{
    qsizetype i;
    Numero numero;
    Role role;
};

} // namespace

namespace {

std::vector<TReferenceFormule> LitReferences(const QString& Formule);

} // namespace

std::vector<TReferenceFormule> ReferencesFormule(const QString& Formule)
{
    // The designer asks for the same formulas over and over (each pairing
    // of a question with an element, each edit): read once per text.
    thread_local QHash<QString, std::vector<TReferenceFormule>> lues;
    if (const auto i = lues.constFind(Formule); i != lues.cend())
        return *i;
    if (lues.size() >= 4096)
        lues.clear();
    std::vector<TReferenceFormule> references = LitReferences(Formule);
    lues.insert(Formule, references);
    return references;
}

namespace {

std::vector<TReferenceFormule> LitReferences(const QString& Formule)
{
    if (FormuleSonore(Formule))
        return {};
    const QString texte = FormuleEvaluee(Formule);
    const qsizetype decalage = texte.size() == Formule.size() ? 0 : 2;
    if (!RefusFormule(texte).isEmpty())
        return {};
    const std::vector<Numero> lus = NumerosLus(texte);
    if (lus.empty())
        return {};

    // A digit is part of a reference when another digit in its place makes
    // the evaluation read another question: the reading is the
    // evaluator's, never guessed from the text's look.
    std::vector<ChiffreLu> chiffres;
    for (qsizetype a = 0; a < texte.size();) {
        if (!EstChiffre(texte.at(a))) {
            ++a;
            continue;
        }
        qsizetype e = a;
        while (e < texte.size() && EstChiffre(texte.at(e)))
            ++e;
        QString change = texte;
        for (qsizetype i = a; i < e; ++i)
            change[i] = Autre(texte.at(i));
        if (NumerosLus(change) != lus) {
            for (qsizetype i = a; i < e; ++i) {
                change = texte;
                change[i] = Autre(texte.at(i));
                const std::vector<Numero> autres = NumerosLus(change);
                const std::vector<Numero> partis = Difference(lus, autres);
                if (partis.empty())
                    continue;
                const std::vector<Numero> venus = Difference(autres, lus);
                // The number that changed: the one gone that came back
                // with one of its numbers other (a range too wide stops its
                // list, and the items after it go as well).
                const auto voisin = [&](const Numero& n) {
                    return std::any_of(venus.begin(), venus.end(), [&](const Numero& v) {
                        return v.plage == n.plage && v.separateur == n.separateur &&
                               (v.premier != n.premier) != (v.dernier != n.dernier);
                    });
                };
                const auto trouve = std::find_if(partis.begin(), partis.end(), voisin);
                const Numero n = trouve != partis.end() ? *trouve : partis.front();
                Role role = Role::Seul;
                if (n.plage) {
                    const bool premier = std::any_of(venus.begin(), venus.end(), [&](const Numero& v) {
                        return v.plage && v.premier != n.premier && v.dernier == n.dernier;
                    });
                    role = premier ? Role::Premier : Role::Dernier;
                }
                chiffres.push_back({i, n, role});
            }
        }
        a = e;
    }

    // The digits of one number stand side by side.
    struct Nombre
    {
        qsizetype debut, fin;
        Numero numero;
        Role role;
        bool pris = false;
    };
    std::vector<Nombre> nombres;
    for (const ChiffreLu& c : chiffres) {
        if (!nombres.empty() && nombres.back().fin == c.i && nombres.back().numero == c.numero &&
            nombres.back().role == c.role)
            nombres.back().fin = c.i + 1;
        else
            nombres.push_back({c.i, c.i + 1, c.numero, c.role});
    }

    std::vector<TReferenceFormule> references;
    for (size_t k = 0; k < nombres.size(); ++k) {
        Nombre& n = nombres[k];
        if (n.pris)
            continue;
        n.pris = true;
        TReferenceFormule r;
        r.Debut = n.debut + decalage;
        r.Fin = n.fin + decalage;
        r.Numero = n.role == Role::Dernier ? n.numero.dernier : n.numero.premier;
        if (n.role == Role::Premier) {
            for (size_t j = k + 1; j < nombres.size(); ++j) {
                Nombre& d = nombres[j];
                if (d.pris || d.role != Role::Dernier || !(d.numero == n.numero))
                    continue;
                d.pris = true;
                r.Plage = true;
                r.DebutPremier = r.Debut;
                r.FinPremier = r.Fin;
                r.DebutDernier = d.debut + decalage;
                r.FinDernier = r.Fin = d.fin + decalage;
                r.Dernier = n.numero.dernier;
                r.Separateur = QChar(n.numero.separateur);
                // The range's letter, blanks between it and its number.
                qsizetype l = n.debut;
                while (l > 0 && texte.at(l - 1) == u' ')
                    --l;
                if (l > 0 && texte.at(l - 1).isLetter()) {
                    r.Lettre = texte.at(l - 1);
                    r.Debut = l - 1 + decalage;
                }
                break;
            }
        }
        references.push_back(r);
    }
    return references;
}

} // namespace

QString ReecritReferencesFormule(const QString& Formule, const std::function<QString(qint32)>& Nom,
                                 const std::function<QString(const TReferenceFormule&)>& Plage)
{
    QString ecrite;
    qsizetype lu = 0;
    for (const TReferenceFormule& r : ReferencesFormule(Formule)) {
        if (r.Debut < lu)
            continue;
        if (r.Plage && Plage) {
            ecrite += Formule.mid(lu, r.Debut - lu) + Plage(r);
        } else if (r.Plage) {
            ecrite += Formule.mid(lu, r.DebutPremier - lu) + Nom(r.Numero) +
                      Formule.mid(r.FinPremier, r.DebutDernier - r.FinPremier) + Nom(r.Dernier);
        } else {
            ecrite += Formule.mid(lu, r.Debut - lu) + Nom(r.Numero);
        }
        lu = r.Fin;
    }
    return ecrite + Formule.mid(lu);
}
