#include "entry/options/tvultardekrapport.h"

#include "platform/tinifile.h"
#include "platform/winpath.h"
#include "questionnaire/tvultarparam.h"
#include "respondents/tvultarsaisie.h"

#include <algorithm>
#include <QStringList>

namespace {

const QString kSepLigneNotes = QStringLiteral("\\n");

TDekdiv DekVide()
{
    TDekdiv d;
    d.FNiveau = 1;
    return d;
}

// Lines kept in memory with CR LF, in the file with the two characters "\n".
QString NotesVersFichier(const QString& texte)
{
    QString s = texte;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return s.split(QLatin1Char('\n')).join(kSepLigneNotes);
}

QString NotesDepuisFichier(const QString& valeur)
{
    return valeur.split(kSepLigneNotes).join(QStringLiteral("\r\n"));
}

} // namespace

TvultarDekRapport::TvultarDekRapport() = default;
TvultarDekRapport::~TvultarDekRapport() = default;

QString TvultarDekRapport::NomFichierNotes(const QString& FichierDonnees)
{
    const QString e = ExtractFileExt(FichierDonnees).mid(1).toUpper();
    const QString prefixe = e.startsWith(QLatin1Char('S')) ? QStringLiteral(".SD") : QStringLiteral(".GD");
    return ChangeFileExt(FichierDonnees, prefixe + e.mid(1));
}

void TvultarDekRapport::SetSaisie(TvultarSaisie* d)
{
    if (d == FSaisie)
        return;
    FSaisie = d;
    ini.reset();
    LesDek.clear();
    FAnnotables.clear();
    FAnnotable.clear();
    if (d == nullptr)
        return;
    ini = std::make_unique<TIniFile>(NomFichierNotes(d->NomComplet()), TIniFile::Compagnon);
    const qint32 n = d->Param() != nullptr ? d->Param()->NBChamps() : 0;
    LesDek.assign(size_t(qMax(n, 0)), DekVide());
    FAnnotables.clear();
    FAnnotable.assign(LesDek.size(), false);
    FIndividu = d->Individu();
    Charger();
}

void TvultarDekRapport::SetIndividu(qint32 n)
{
    EnregistrerIndividu();
    FIndividu = n;
    Charger();
}

void TvultarDekRapport::ChargeIndividu(qint32 n)
{
    FIndividu = n;
    Charger();
}

void TvultarDekRapport::EnregistrerIndividu(qint32 n)
{
    if (FSaisie == nullptr || !ini)
        return;
    if (n >= 1)
        FIndividu = n;
    // Counted on disk: the data file stays closed during entry.
    if (FIndividu < 1)
        FIndividu = FSaisie->NombreIndividu();
    if (FIndividu < 1)
        return;
    const QString section = QString::number(FIndividu);
    const qint32 nbQuestions = FSaisie->Param() != nullptr ? FSaisie->Param()->NBChamps() : Count();
    // One write of the whole file, replaced atomically: a failure leaves the
    // notes as they were and reaches the caller.
    ini->BeginUpdate();
    struct FinEcriture
    {
        TIniFile& f;
        bool fait = false;
        ~FinEcriture()
        {
            if (!fait) {
                try {
                    f.EndUpdate();
                } catch (...) {
                }
            }
        }
    } fin{*ini};
    // A respondent never annotated has no section: no key to remove, and
    // the file is not searched three times per question for one.
    const bool ancienne = ini->SectionExists(section);
    // Without a section to clean, only the items that may hold notes can
    // write anything; in question order, as the file lists them.
    std::vector<qint32> questions;
    if (!ancienne) {
        for (qint32 index : FAnnotables)
            if (index < nbQuestions)
                questions.push_back(index + 1);
        std::sort(questions.begin(), questions.end());
    }
    const qint32 nbParcours = ancienne ? nbQuestions : qint32(questions.size());
    for (qint32 k = 0; k < nbParcours; ++k) {
        const qint32 i = ancienne ? k + 1 : questions[size_t(k)];
        ++FParcourus;
        const TDekdiv* d = i <= Count() ? &LesDek[size_t(i - 1)] : nullptr;
        const bool notes = d != nullptr && (!d->FConstat.isEmpty() || !d->FObservation.isEmpty());
        // Nothing to remove and nothing to write: no key is named.
        if (!ancienne && !notes)
            continue;
        const QString n = QString::number(i);
        if (ancienne) {
            ini->DeleteKey(section, QStringLiteral("cons") + n);
            ini->DeleteKey(section, QStringLiteral("obs") + n);
            ini->DeleteKey(section, QStringLiteral("niv") + n);
        }
        if (!notes)
            continue;
        if (!d->FConstat.isEmpty())
            ini->WriteString(section, QStringLiteral("cons") + n, NotesVersFichier(d->FConstat));
        if (!d->FObservation.isEmpty())
            ini->WriteString(section, QStringLiteral("obs") + n, NotesVersFichier(d->FObservation));
        ini->WriteInteger(section, QStringLiteral("niv") + n, d->FNiveau);
    }
    fin.fait = true;
    ini->EndUpdate();
}

void TvultarDekRapport::RAZ()
{
    Vider();
}

void TvultarDekRapport::Vider()
{
    for (qint32 index : FAnnotables) {
        LesDek[size_t(index)] = DekVide();
        FAnnotable[size_t(index)] = false;
    }
    FParcourus += qint64(FAnnotables.size());
    FAnnotables.clear();
}

void TvultarDekRapport::Marque(qint32 index)
{
    if (!FAnnotable[size_t(index)]) {
        FAnnotable[size_t(index)] = true;
        FAnnotables.push_back(index);
    }
}

TDekdiv* TvultarDekRapport::Dek(qint32 i)
{
    if (i < 1 || i > Count())
        return nullptr;
    // Whoever holds the item may give it notes.
    Marque(i - 1);
    return &LesDek[size_t(i - 1)];
}

void TvultarDekRapport::Charger()
{
    if (!ini)
        return;
    const QString section = QString::number(FIndividu);
    // Read once for all the questions: each read would look for the file
    // and read it again.
    ini->BeginUpdate();
    // Most respondents have no notes: without their section every question
    // reads as never annotated, which the opening and each next respondent
    // need not learn key by key.
    Vider();
    if (!ini->SectionExists(section)) {
        ini->EndUpdate();
        return;
    }
    for (qint32 i = 1; i <= Count(); ++i) {
        ++FParcourus;
        const QString n = QString::number(i);
        TDekdiv& d = LesDek[size_t(i - 1)];
        d.FConstat = NotesDepuisFichier(ini->ReadString(section, QStringLiteral("cons") + n, QString()));
        d.FObservation = NotesDepuisFichier(ini->ReadString(section, QStringLiteral("obs") + n, QString()));
        d.FNiveau = quint8(ini->ReadInteger(section, QStringLiteral("niv") + n, 1));
        if (!d.FConstat.isEmpty() || !d.FObservation.isEmpty() || d.FNiveau != 1)
            Marque(i - 1);
    }
    ini->EndUpdate();
}
