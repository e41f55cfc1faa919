#pragma once
// The web-analytics script of generated pages: the service's standard
// loader for an account code, or a script of the author's own. Make objects
// with `New<T>()`.
#include "base/tobjectwithstream.h"

#include <QString>

class TStringList;

class TDVParamGoogleAnalytics : public TObjectWithStream
{
public:
    QString ClassName() const override { return QStringLiteral("TDVParamGoogleAnalytics"); }

    void LoadStream(TStream& block) override;
    void SaveStream(TStream& block) override;
    void Init() override;
    void Assign(const TDVParamGoogleAnalytics& source);
    // Copies only from another set of analytics parameters.
    void Assign(const TObjectWithStream* source);

    // The script for the page, without script tags; empty when there is
    // neither an account code nor a script of one's own.
    QString GetJvs() const;
    void GetJvs(TStringList& ts) const;
    bool IsEmpty() const;

    QString CustomCodeJS;
    QString UACode;
    // Not stored: "[UACODE]" stands for the account code.
    QString DefaultCodeJS;
};
