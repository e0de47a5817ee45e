# Sourced by the scripts that make and enter Debian systems, which need
# root, once they are at the top of the checkout. Run by another user, the
# script starts again as root through sudo, as scripts/deps.sh installs
# packages, keeping the variables that choose what it does. A system's
# files then belong to root, as they must (`sudo rm -rf build/release`
# removes them); the build folders beside them stay the user's.
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null ||
    { echo "error: $(basename "$0") needs root: run it as root, or with sudo installed" >&2; exit 1; }
  as_root_env=()
  for as_root_name in SOURCE_DATE_EPOCH VOLLEON_LANES VOLLEON_CROSS VOLLEON_MIRROR CI; do
    [ -z "${!as_root_name+set}" ] || as_root_env+=("$as_root_name=${!as_root_name}")
  done
  exec sudo env "${as_root_env[@]}" bash "$PWD/scripts/$(basename "$0")" "$@"
fi
