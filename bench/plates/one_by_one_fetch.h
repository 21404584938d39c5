#pragma once
// The baseline the plate figures measure the image service against: one
// request after the other, nothing kept between two calls.
#include "content/fetch.h"
#include "content/fetch_many.h"

#include <utility>

namespace orvanel::bench {

// A PlateImages fetching policy (setFetchInOrder): each URL asked alone, in
// list order, and delivered as soon as it has come.
inline void fetchOneByOne(const QStringList &urls, const ConcurrentFetcher::Delivery &deliver) {
    for (int k = 0; k < urls.size(); ++k) {
        FetchResult fetched = FetchStreamResult(urls[k]);
        deliver(k, {std::move(fetched.body), fetched.end == FetchEnd::Complete, false});
    }
}

} // namespace orvanel::bench
