# The site origin the build talks to. The session goes out as Basic authorization, so an origin
# without TLS is only taken when its host is this machine (the test and demo sites).
#
# qv_site_origin_problem(ORIGIN OUT): sets OUT to why ORIGIN is refused, empty when it is fine.
function(qv_site_origin_problem origin out)
  set(problem "")
  if(origin MATCHES "/$")
    set(problem "must not end with a slash")
  elseif(NOT origin MATCHES "^(https?)://([^/?#@]+)$")
    set(problem "must be scheme and host (and port), no path")
  elseif(CMAKE_MATCH_1 STREQUAL "http")
    set(authority "${CMAKE_MATCH_2}")
    if(NOT authority MATCHES "^(127\\.[0-9]+\\.[0-9]+\\.[0-9]+|localhost|\\[::1\\])(:[0-9]+)?$")
      set(problem "must use https unless its host is a loopback address")
    endif()
  endif()
  set(${out} "${problem}" PARENT_SCOPE)
endfunction()
