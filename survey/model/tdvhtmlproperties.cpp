/*
 * Keeps CSS properties as "name=value" lines and renders them as style text. The lines in
 * `FParams` are the only state: the typed accessors convert on each call, and loading and saving
 * move the whole text at once. GetStyleHTML walks the lines in their stored order and asks the
 * owner whether it is in preview mode, which affects the text returned but not the stored lines.
 */
#include "survey/model/tdvhtmlproperties.h"

#include "base/streamio.h"
#include "base/textfunctions.h"
#include "platform/strtoint.h"
#include "platform/tstream.h"
#include "survey/model/imodeutilisation.h"

#include <limits>

namespace {

const QString kHeight = QStringLiteral("height");
const QString kWidth = QStringLiteral("width");
const QString kLeft = QStringLiteral("left");
const QString kTop = QStringLiteral("top");
const QString kPosition = QStringLiteral("position");

// The leading integer of a value as the platform's number reader takes it:
// an optional sign and decimal digits. `suite` receives the 0-based index
// of the first character that does not belong to it (the size when the
// whole value is the number); false without digits or on overflow.
bool EntierEnTete(const QString& valeur, qint64& n, qsizetype& suite)
{
    qsizetype i = 0;
    bool negatif = false;
    if (i < valeur.size() && (valeur[i] == QLatin1Char('+') || valeur[i] == QLatin1Char('-')))
        negatif = valeur[i++] == QLatin1Char('-');
    const qsizetype debut = i;
    n = 0;
    // isDigit also accepts the digits of other scripts; the limit of 128 keeps to ASCII, for which
    // subtracting '0' gives the digit's value.
    while (i < valeur.size() && valeur[i].isDigit() && valeur[i].unicode() < 128) {
        n = n * 10 + (valeur[i].unicode() - u'0');
        // Tested after each digit, so `n` cannot overflow its 64 bits however long the text is.
        // The sign is applied later, so "-2147483648" is refused as well as "2147483648".
        if (n > std::numeric_limits<qint32>::max())
            return false;
        ++i;
    }
    if (i == debut)
        return false;
    if (negatif)
        n = -n;
    suite = i;
    return true;
}

// A width in the web preview: the preview draws a border around elements.
QString LargeurApercu(const QString& valeur)
{
    qint64 n = 0;
    qsizetype suite = 0;
    if (!EntierEnTete(valeur, n, suite))
        return valeur;
    // Only the leading integer changes and the rest is put back as it was: "100px" gives "102px",
    // "12.5px" gives "14.5px", and "auto" was returned untouched above.
    return QString::number(n + 2) + valeur.mid(suite);
}

} // namespace

void TDVHTMLProperties::Init()
{
    TObjectWithStream::Init();
    FParams.Clear();
}

void TDVHTMLProperties::Assign(const TDVHTMLProperties& source)
{
    // Without this test Init would clear the lines before they could be copied.
    if (&source == this)
        return;
    Init();
    FParams.Assign(source.FParams);
}

void TDVHTMLProperties::LoadStream(TStream& block)
{
    // A block with nothing left keeps the current properties instead of emptying them.
    if (block.Position() >= block.Size())
        return;
    QString texte;
    StreamReadWideStr(block, texte);
    FParams.SetText(texte);
}

void TDVHTMLProperties::SaveStream(TStream& block)
{
    StreamWriteWideStr(block, FParams.Text());
}

qint32 TDVHTMLProperties::Entier(const QString& nom) const
{
    // The whole value has to be a number: "120px" reads as 0 here, although the preview does widen
    // it.
    return StrToIntDef(FParams.Values(nom), 0);
}

QString TDVHTMLProperties::Position() const
{
    return FParams.Values(kPosition);
}
void TDVHTMLProperties::SetPosition(const QString& value)
{
    FParams.SetValue(kPosition, value);
}
qint32 TDVHTMLProperties::Left() const
{
    return Entier(kLeft);
}
void TDVHTMLProperties::SetLeft(qint32 value)
{
    FParams.SetValue(kLeft, QString::number(value));
}
qint32 TDVHTMLProperties::Top() const
{
    return Entier(kTop);
}
void TDVHTMLProperties::SetTop(qint32 value)
{
    FParams.SetValue(kTop, QString::number(value));
}
qint32 TDVHTMLProperties::Width() const
{
    return Entier(kWidth);
}
void TDVHTMLProperties::SetWidth(qint32 value)
{
    FParams.SetValue(kWidth, QString::number(value));
}
qint32 TDVHTMLProperties::Height() const
{
    return Entier(kHeight);
}
void TDVHTMLProperties::SetHeight(qint32 value)
{
    // An empty value makes the list drop the line.
    FParams.SetValue(kHeight, value == 0 ? QString() : QString::number(value));
}

bool TDVHTMLProperties::IsEmpty() const
{
    return TrimCtl(FParams.Text()).isEmpty();
}

void TDVHTMLProperties::ClearProperty(const QString& aProperty)
{
    const QString nom = TrimCtl(aProperty);
    if (nom.isEmpty())
        return;
    // Removes just the line that IndexOfName finds; a second line of the same name would stay.
    const int i = FParams.IndexOfName(nom);
    if (i >= 0)
        FParams.Delete(i);
}

void TDVHTMLProperties::ClearHeight()
{
    ClearProperty(kHeight);
}
void TDVHTMLProperties::ClearWidth()
{
    ClearProperty(kWidth);
}
void TDVHTMLProperties::ClearLeft()
{
    ClearProperty(kLeft);
}
void TDVHTMLProperties::ClearTop()
{
    ClearProperty(kTop);
}

QString TDVHTMLProperties::GetStyleHTML() const
{
    // A null owner, or one without this interface, gives a null mode and so the plain style.
    const auto* mode = dynamic_cast<const IModeUtilisation*>(FOwner);
    const bool apercu = mode && mode->IsModApercuHTML();
    QString res;
    for (int i = 0; i < FParams.Count(); ++i) {
        const QString nom = TrimCtl(FParams.Names(i));
        QString valeur = TrimCtl(FParams.ValueFromIndex(i));
        // Works on the local copy, so repeated calls do not widen the stored width further.
        if (apercu && !valeur.isEmpty() && nom.compare(kWidth, Qt::CaseInsensitive) == 0)
            valeur = LargeurApercu(valeur);
        // The separator is added only once there is text before it. The lines position=absolute
        // and width=100 give "position:absolute;width:102" in the preview.
        if (TrimCtl(res).isEmpty())
            res = nom + QLatin1Char(':') + valeur;
        else
            res += QLatin1Char(';') + nom + QLatin1Char(':') + valeur;
    }
    return res;
}
