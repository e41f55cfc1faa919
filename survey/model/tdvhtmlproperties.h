#pragma once
// The free CSS properties of a survey element, the document options, the
// button list, a generated page's body or a slider bound: one "name=value"
// line each (position, left, top, width, height...), turned into the text
// of an HTML style attribute.
#include "base/tobjectwithstream.h"
#include "platform/tstringlist.h"

#include <QString>

class TDVHTMLProperties : public TObjectWithStream
{
public:
    // The holder decides whether widths are widened for the web preview.
    explicit TDVHTMLProperties(TObject* aOwner = nullptr) : FOwner(aOwner) {}
    QString ClassName() const override { return QStringLiteral("TDVHTMLProperties"); }

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Assign(const TDVHTMLProperties& source);

    // Names are compared without case; an empty value removes the line.
    TStringList& Params() { return FParams; }
    const TStringList& Params() const { return FParams; }
    TObject* Owner() const { return FOwner; }

    QString Position() const;
    void SetPosition(const QString& value);
    // Pixels; a value that is not an integer reads as 0 (the text stays).
    qint32 Left() const;
    void SetLeft(qint32 value);
    qint32 Top() const;
    void SetTop(qint32 value);
    qint32 Width() const;
    void SetWidth(qint32 value);
    qint32 Height() const;
    // 0 removes the line, unlike the other three which store "0".
    void SetHeight(qint32 value);
    bool IsEmpty() const;

    void ClearProperty(const QString& aProperty);
    void ClearHeight();
    void ClearWidth();
    void ClearLeft();
    void ClearTop();

    // "name:value" joined by ";"; in the web preview a width that starts
    // with a number is two pixels wider, as the preview's borders need.
    QString GetStyleHTML() const;

private:
    qint32 Entier(const QString& nom) const;

    TObject* FOwner;
    TStringList FParams;
};
