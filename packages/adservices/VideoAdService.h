#pragma once

#include <string>

#include "packages/adservices/AdTypes.h"

namespace gw {

// Hears the video-ad service. Every report comes on a thread of the service.
class VideoAdListener {
 public:
  virtual ~VideoAdListener() = default;
  virtual void OnVideoAdReady(const std::string& placement) = 0;
  virtual void OnVideoAdFailed(const std::string& message) = 0;
  virtual void OnVideoAdStarted(const std::string& placement) = 0;
  virtual void OnVideoAdFinished(const std::string& placement, ShowResult result) = 0;
};

// The video-ad service: videos by placement name; the service keeps its placements loaded itself.
class VideoAdService {
 public:
  virtual ~VideoAdService() = default;
  virtual void Initialize(const std::string& gameId) = 0;
  virtual void AddListener(VideoAdListener* listener) = 0;
  // Once this returns, the listener hears nothing more, also from a report under way.
  virtual void RemoveListener(VideoAdListener* listener) = 0;
  virtual bool IsReady(const std::string& placement) const = 0;
  virtual void Show(const std::string& placement) = 0;
};

}  // namespace gw
